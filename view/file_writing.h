// Writing a file so that it is either all there or left as it was: the
// bytes go to a temporary file in the same folder, are flushed to the disk
// (fsync), and the temporary file then takes the file's name (rename),
// which replaces the old file in one step; the folder is flushed after.
// A power cut or a full disk leaves the old file or the new one, never half
// of either, and a failure leaves no temporary file behind.
//
// The file replaced keeps its permissions; a name that is a symbolic link is
// written through, so the link stays and its target is replaced. Both the
// pictures of the diagram windows and the editor's saves write here.
//
// A failure is why, in Spanish, for the caller's message: "no hay permiso
// para escribir en la carpeta", "no queda sitio en el disco", ...
#pragma once

#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmor {

std::optional<std::string> write_file_atomically(const std::filesystem::path& file,
                                                 std::string_view bytes);

// A path of the toolkit's, in the system's encoding of file names.
std::filesystem::path to_path(const QString& path);

}  // namespace velmor
