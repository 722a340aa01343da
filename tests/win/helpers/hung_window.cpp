// hung_window CAPTION: shows a top-level window and then never takes another message, as a
// program that hangs does. It runs until it is stopped.
#include <windows.h>

namespace {

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "UninstallTestHungWindow";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowExA(0, windowClass.lpszClassName, argv[1], WS_OVERLAPPEDWINDOW, 60, 60,
                                300, 120, nullptr, nullptr, windowClass.hInstance, nullptr);
  if (!window) return 3;
  ShowWindow(window, SW_SHOWNOACTIVATE);
  for (;;) Sleep(INFINITE);
}
