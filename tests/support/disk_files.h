// The disk's file system for tests that read fixtures or write scratch files through the engine.
#pragma once

#include "platform/storage/disk_file_system.h"

namespace hop_test {

// Stateless, so one instance serves every test.
inline platform::DiskFileSystem& DiskFiles() {
  static platform::DiskFileSystem files;
  return files;
}

}  // namespace hop_test
