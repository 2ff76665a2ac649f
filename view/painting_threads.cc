#include "view/painting_threads.h"

#include <malloc.h>
#include <pthread.h>

#include <QSemaphore>
#include <QThreadPool>
#include <memory>
#include <vector>

namespace velmor::diagram {
namespace {

// A painting thread only converts rows of pixels, with buffers of a few
// kilobytes; the system's 8 MiB would make a handful of idle threads
// weigh more than a picture under a memory limit.
constexpr unsigned kStackBytes = 512 * 1024;

// The C library's heaps for all threads: the main one and one more, which
// the threads that shape captions share (no slower in whole runs).
constexpr int kHeaps = 2;

// How many threads with that stack can run at once, up to `wanted`. Each
// waits until all have been tried; their stacks, once they end, are kept by
// the C library for the next threads of the same size, the pool's.
int threads_that_can_start(int wanted) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return 0;
  pthread_attr_setstacksize(&attributes, kStackBytes);
  QSemaphore all_tried;
  std::vector<pthread_t> started;
  for (int i = 0; i < wanted; ++i) {
    pthread_t thread;
    const auto wait = [](void* tried) -> void* {
      static_cast<QSemaphore*>(tried)->acquire();
      return nullptr;
    };
    if (pthread_create(&thread, &attributes, wait, &all_tried) != 0) break;
    started.push_back(thread);
  }
  pthread_attr_destroy(&attributes);
  all_tried.release(static_cast<int>(started.size()));
  for (const pthread_t thread : started) pthread_join(thread, nullptr);
  return static_cast<int>(started.size());
}

}  // namespace

bool start_painting_threads() {
#ifdef __GLIBC__
  // Each thread's first allocation would otherwise reserve a heap of its
  // own, 64 MiB of address space: under an address-space limit (ulimit -v)
  // the pool's idle threads would take a gigabyte of it from the drawing.
  mallopt(M_ARENA_MAX, kHeaps);
#endif
  QThreadPool& pool = *QThreadPool::globalInstance();
  const int can = threads_that_can_start(pool.maxThreadCount());
  if (can == 0) return false;
  pool.setStackSize(kStackBytes);
  pool.setExpiryTimeout(-1);  // an idle thread is kept, never started again
  pool.setMaxThreadCount(can);

  // One task for each thread, each holding its thread until all are
  // running, so that no task reuses another's. A task whose thread failed
  // never runs; the state outlives this call in case one only runs late.
  struct Start {
    QSemaphore running;
    QSemaphore go;
  };
  const auto start = std::make_shared<Start>();
  for (int i = 0; i < can; ++i) {
    pool.start([start] {
      start->running.release();
      start->go.acquire();
    });
  }
  const bool all_running = start->running.tryAcquire(can, 10'000);  // milliseconds
  start->go.release(can);
  return all_running;
}

}  // namespace velmor::diagram
