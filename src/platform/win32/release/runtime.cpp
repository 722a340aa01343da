// The release build has no exceptions: these replace the parts of the C++ runtime that would
// otherwise bring in exception handling. Running out of memory or a length beyond any real
// text ends the program quietly, with exit code 0 as every other way out.
#include <windows.h>

#include <cstddef>
#include <new>

namespace {

[[noreturn]] void EndQuietly() { ExitProcess(0); }

}  // namespace

void* operator new(std::size_t size) {
  void* memory = HeapAlloc(GetProcessHeap(), 0, size ? size : 1);
  if (!memory) EndQuietly();
  return memory;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept {
  if (memory) HeapFree(GetProcessHeap(), 0, memory);
}
void operator delete[](void* memory) noexcept { operator delete(memory); }
void operator delete(void* memory, std::size_t) noexcept { operator delete(memory); }
void operator delete[](void* memory, std::size_t) noexcept { operator delete(memory); }

// Destructors of statics never run: the program always ends through ExitProcess.
extern "C" int atexit(void (*)()) { return 0; }

namespace std {
void __throw_bad_alloc() { EndQuietly(); }
void __throw_bad_array_new_length() { EndQuietly(); }
void __throw_length_error(const char*) { EndQuietly(); }
void __throw_logic_error(const char*) { EndQuietly(); }
void __throw_out_of_range(const char*) { EndQuietly(); }
void __throw_out_of_range_fmt(const char*, ...) { EndQuietly(); }
void __throw_invalid_argument(const char*) { EndQuietly(); }
void __throw_bad_function_call() { EndQuietly(); }
}  // namespace std
