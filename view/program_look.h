// What the program's three windows (Automatas, AFND, AFD) and its message
// boxes share in their look: the caption, the icon, and the fonts of older
// desktops that a free desktop lacks, drawn in families it has.
#pragma once

#include <QIcon>

namespace velmor {

// The caption of the main window and of every message box.
inline constexpr const char* kCaption = "VELMOR AFND => AFD";

// The icon of all three windows, from the program's resources (empty when
// the resources lack it).
QIcon window_icon();

// Makes Qt draw "Comic Sans MS" (the main window's frames and "Salir") in
// Comic Neue, and "MS Sans Serif" (the heading "Referencia:") in the first
// installed of Liberation Sans, Nimbus Sans, Arimo and DejaVu Sans. Once per
// run, whoever asks first; call it before a font of either family is used.
void use_font_fallbacks();

}  // namespace velmor
