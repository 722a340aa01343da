#pragma once
#include <memory>
#include <string>

#include "platform/files.h"

namespace uninstall {

// Whether two files read from their current positions to their ends give the same bytes.
bool SameBytes(ReadOnlyFile& first, ReadOnlyFile& second);

// Copies `from` over `to`, then opens the copy for reading without write or delete sharing and
// checks it against `from` byte for byte. The temporary folder is open to every process of the
// user, so a copy is trusted only while it is held this way: nobody can replace, change or
// delete it until the handle given back is closed. Null when the copy failed, cannot be held or
// differs.
std::unique_ptr<ReadOnlyFile> CopyAndHold(FileSystem& files, const std::string& from,
                                          const std::string& to);

}  // namespace uninstall
