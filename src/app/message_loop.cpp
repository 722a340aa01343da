/*
 * Runs the window's message loop until it ends, then destroys the form.
 */
#include "app/message_loop.h"

namespace uninstall {

void RunMessageLoop(ComponentLayer& layer) {
  while (!layer.LoopEnded()) {
    layer.WaitForMessage();
    layer.ProcessPendingMessages();
  }
  layer.DestroyForm();
}

}  // namespace uninstall
