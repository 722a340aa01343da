// Stays alive until the wineserver is stopped, so that Wine's background processes start once.
#include <windows.h>

int main() {
  Sleep(INFINITE);
  return 0;
}
