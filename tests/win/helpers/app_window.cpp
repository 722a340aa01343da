// app_window CAPTION MARKER [hidden|hang]: shows a top-level window with this caption (or keeps
// it hidden), as the installed application would, and runs its message loop. When the loop ends
// on WM_QUIT it writes "quit" into MARKER and exits with 0. With "hang" it never takes a message
// after showing the window, as a program that hangs, and runs until it is stopped.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "UninstallTestAppWindow";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowExA(0, windowClass.lpszClassName, argv[1], WS_OVERLAPPEDWINDOW, 40, 40,
                                300, 120, nullptr, nullptr, windowClass.hInstance, nullptr);
  if (!window) return 3;
  const char* mode = argc > 3 ? argv[3] : "";
  if (std::strcmp(mode, "hidden") != 0) ShowWindow(window, SW_SHOWNOACTIVATE);
  if (std::strcmp(mode, "hang") == 0) {
    for (;;) Sleep(INFINITE);
  }
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  FILE* file = std::fopen(argv[2], "wb");
  if (!file) return 4;
  std::fputs("quit", file);
  std::fclose(file);
  return 0;
}
