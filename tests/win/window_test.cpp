/*
 * Drives the real wizard window through WizardWindowTest: each test may edit settings, calls Show,
 * then acts as a user with posted keys, posted clicks and message boxes answered from another
 * thread. Results are read back with Win32 queries on the control handles. The layout tests
 * compare rectangles in form client coordinates with fixed numbers. The key tests check the focus
 * order and the runs and runsFinished counters. The log and progress tests read the list view's
 * scroll state and screen pixels, pumping messages and sleeping where painting may be held back.
 */
#include "window_fixture.h"

#include <commctrl.h>

#include "engine/progress_log.h"

namespace uninstall {
namespace {

using Rect = std::vector<int>;

TEST_F(WizardWindowTest, EveryControlSitsWhereTheTableSays) {
  Show();
  RECT client = {};
  GetClientRect(Form(), &client);
  // The form's client area must be 495 by 359 for the table's coordinates to hold.
  EXPECT_EQ(client.right, 495);
  EXPECT_EQ(client.bottom, 359);
  // Form client coordinates: BodyPanel children 60 lower, HeaderPanel children 2 further left.
  const std::vector<std::pair<Control, Rect>> table = {
      {Control::MainButton, {324, 327, 75, 23}},
      {Control::CancelButton, {410, 327, 75, 23}},
      {Control::BackButton, {249, 327, 75, 23}},
      {Control::BodyPanel, {0, 60, 495, 245}},
      {Control::WelcomeLabel, {22, 82, 451, 57}},
      {Control::LogList, {22, 90, 452, 174}},
      {Control::ProgressBar, {22, 272, 452, 18}},
      {Control::FolderBox, {110, 150, 364, 22}},
      {Control::HeaderPanel, {-2, 0, 497, 60}},
      {Control::TitleLabel, {178, 12, 302, 14}},
      {Control::SubtitleLabel, {188, 28, 297, 26}},
      {Control::HeaderImage, {-2, 0, 170, 58}},
      {Control::HeaderHighlightLine, {-2, 59, 497, 1}},
      {Control::HeaderShadowLine, {-2, 58, 497, 1}},
      {Control::FooterRule, {12, 314, 473, 2}},
  };
  // Placement maps each control into the form's client area, which is why controls inside
  // HeaderPanel can start at x -2.
  for (const auto& [control, rect] : table) {
    EXPECT_EQ(Placement(control), rect) << "control " << static_cast<int>(control);
  }
  // Fitted controls keep their place and take the text's extent.
  for (const auto& [control, left, top] :
       {std::tuple{Control::FooterLabel, 12, 307}, std::tuple{Control::FolderLabel, 22, 156},
        std::tuple{Control::OpenCheckBox, 24, 192}}) {
    const Rect place = Placement(control);
    EXPECT_EQ(place[0], left);
    EXPECT_EQ(place[1], top);
    // Only bounds are checked, because the fitted size comes from measuring the text in the
    // control's font.
    EXPECT_GT(place[2], 24);
    EXPECT_GE(place[3], 11);
    EXPECT_LE(place[3], 16);
  }
  const LONG style = GetWindowLongA(Form(), GWL_STYLE);
  // Minimizing stays possible, but maximizing is not offered.
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  // After Show, the focus starts on MainButton, the button that starts the run.
  EXPECT_EQ(Handle(Control::MainButton), GetFocus());
  char text[64] = {};
  GetWindowTextA(Handle(Control::WelcomeLabel), text, sizeof text);
  EXPECT_STREQ(text, "Welcome & goodbye");
}

TEST_F(WizardWindowTest, EmptyTextsFitToNothing) {
  settings.Set(FooterText, "");
  settings.Set(FolderLabelText, "");
  settings.Set(OpenCheckText, "");
  Show();
  EXPECT_EQ(Placement(Control::FooterLabel), (Rect{12, 307, 0, 0}));
  EXPECT_EQ(Placement(Control::FolderLabel), (Rect{22, 156, 0, 0}));
  // The check box keeps a width of 24 with no text, while its height drops to 0.
  EXPECT_EQ(Placement(Control::OpenCheckBox), (Rect{24, 192, 24, 0}));
  layer->SetText(Control::FooterLabel, "Longer footer text");
  const Rect longer = Placement(Control::FooterLabel);
  layer->SetText(Control::FooterLabel, "Short");
  // Fitting follows later text changes in both directions: a shorter text gives a narrower label.
  EXPECT_LT(Placement(Control::FooterLabel)[2], longer[2]);
}

TEST_F(WizardWindowTest, WindowIsCentredAndCannotBeResized) {
  Show();
  RECT outer = {};
  GetWindowRect(Form(), &outer);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  // Centred with integer division: for example, a screen 1920 wide and a window 501 wide give a
  // left edge of (1920 - 501) / 2 = 709.
  EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
  EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
  MINMAXINFO limits = {};
  SendMessageA(Form(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  // Equal minimum and maximum tracking sizes mean that a drag cannot change the size.
  EXPECT_EQ(limits.ptMinTrackSize.x, width);
  EXPECT_EQ(limits.ptMaxTrackSize.x, width);
  EXPECT_EQ(limits.ptMinTrackSize.y, height);
  EXPECT_EQ(limits.ptMaxTrackSize.y, height);
  const int middleX = (outer.left + outer.right) / 2;
  const int middleY = (outer.top + outer.bottom) / 2;
  // Covers the midpoints of the four outer edges and the four corners, where sizing hit codes
  // would normally be reported.
  const POINT edges[] = {{outer.left, middleY},        {outer.right - 1, middleY},
                         {middleX, outer.top},         {middleX, outer.bottom - 1},
                         {outer.left, outer.top},      {outer.right - 1, outer.bottom - 1},
                         {outer.right - 1, outer.top}, {outer.left, outer.bottom - 1}};
  for (const POINT& point : edges) {
    const LRESULT hit = SendMessageA(Form(), WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
    EXPECT_FALSE((hit >= HTLEFT && hit <= HTBOTTOMRIGHT) || hit == HTSIZE)
        << point.x << "," << point.y << " gives " << hit;
  }
  // A point just below the top frame, in the middle, must still be caption, so the window can be
  // dragged to move it.
  const LRESULT caption = SendMessageA(
      Form(), WM_NCHITTEST, 0, MAKELPARAM(middleX, outer.top + GetSystemMetrics(SM_CYFRAME) + 4));
  EXPECT_EQ(caption, HTCAPTION);
}

TEST_F(WizardWindowTest, TabWalksTheTabStopsBothWays) {
  Show();
  std::vector<Control> forward;
  for (int i = 0; i < 4; ++i) {
    PressKey(VK_TAB);
    forward.push_back(Focused());
  }
  // Four presses from MainButton wrap back to it, so the list is the whole cycle of tab stops.
  EXPECT_EQ(forward, (std::vector<Control>{Control::CancelButton, Control::OpenCheckBox,
                                           Control::FolderBox, Control::MainButton}));
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  // PressKey only posts messages, so Shift is faked in the thread's key state; it must be cleared
  // again, or later keys would see Shift held.
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  PressKey(VK_TAB);
  const Control backwards = Focused();
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(backwards, Control::FolderBox);
  // Tab moves the focus but never starts the run.
  EXPECT_EQ(runs, 0);
}

TEST_F(WizardWindowTest, EnterStartsTheRunUnlessTheFocusIsOnAnotherButton) {
  Show();
  layer->SetFocus(Control::CancelButton);
  PressKey(VK_RETURN);
  layer->SetFocus(Control::OpenCheckBox);
  PressKey(VK_RETURN);
  // Enter on CancelButton or OpenCheckBox must not start the run.
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(layer->IsChecked(Control::OpenCheckBox));
  layer->SetFocus(Control::FolderBox);
  // This runs inside the run, before runsFinished is raised, so any second start would show up in
  // the counters.
  duringRun = [&] {
    // A click posted to the disabled MainButton cannot start a second run.
    PostMessageA(Handle(Control::MainButton), BM_CLICK, 0, 0);
    PressKey(VK_RETURN);
  };
  PressKey(VK_RETURN);
  // Exactly one run, and it finished, after the click and the second Enter inside it.
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(runsFinished, 1);
  // MainButton reading Finish and the hidden FolderBox show that the wizard turned to the
  // FinishedPage.
  EXPECT_EQ(layer->Text(Control::MainButton), "Finish");
  EXPECT_FALSE(layer->IsVisible(Control::FolderBox));
}

// Every close request asks; No leaves the window as it was.
TEST_F(WizardWindowTest, CloseRequestsAskTheQuestionAndNoKeepsTheWindow) {
  Show();
  const std::vector<std::function<void()>> requests = {
      [&] { PressKey(VK_ESCAPE); },
      [&] { PostMessageA(Form(), WM_SYSCOMMAND, SC_CLOSE, 0); },
      [&] { PostMessageA(Handle(Control::CancelButton), BM_CLICK, 0, 0); },
  };
  for (size_t i = 0; i < requests.size(); ++i) {
    // The answer thread starts before the request, because the message box runs its own modal loop
    // inside Pump and only the other thread's click ends it.
    BoxAnswer answer(kCaption, IDNO);
    requests[i]();
    Pump();
    // Joining here makes answered and text safe to read.
    answer.Wait();
    EXPECT_TRUE(answer.answered) << "request " << i;
    EXPECT_EQ(answer.text, "Really cancel?");
    EXPECT_TRUE(IsWindow(Form()));
    EXPECT_TRUE(IsWindowVisible(Form()));
    // Answering No must also leave the message loop running.
    EXPECT_FALSE(layer->LoopEnded());
  }
  EXPECT_EQ(runs, 0);
}

TEST_F(WizardWindowTest, EscDuringTheRunAsksAndNoLetsItFinish) {
  Show();
  bool asked = false;
  duringRun = [&] {
    BoxAnswer answer(kCaption, IDNO);
    PressKey(VK_ESCAPE);
    answer.Wait();
    asked = answer.answered;
  };
  layer->SetFocus(Control::MainButton);
  PressKey(VK_RETURN);
  EXPECT_TRUE(asked);
  // The run reached its end after No was chosen during it.
  EXPECT_EQ(runsFinished, 1);
  // The FinishedPage: CancelButton is disabled, so Esc asks nothing.
  BoxAnswer none(kCaption, IDNO, 300);
  PressKey(VK_ESCAPE);
  none.Wait();
  Pump();
  EXPECT_FALSE(none.answered);
}

TEST_F(WizardWindowTest, QuitMessageEndsTheLoopWithoutBeingDispatched) {
  Show();
  // The quit message only sits in the queue until a pump reads it.
  PostQuitMessage(0);
  EXPECT_FALSE(layer->LoopEnded());
  Pump();
  EXPECT_TRUE(layer->LoopEnded());
  // Ending the loop does not destroy the form.
  EXPECT_TRUE(IsWindow(Form()));
}

TEST_F(WizardWindowTest, LogShowsTheNewestLineAtTheBottomAndPagesTowardIt) {
  Show();
  // Hiding the welcome-page controls leaves the log list alone in the body.
  for (Control hidden :
       {Control::WelcomeLabel, Control::FolderLabel, Control::FolderBox, Control::OpenCheckBox}) {
    layer->SetVisible(hidden, false);
  }
  layer->SetVisible(Control::LogList, true);
  HWND list = Handle(Control::LogList);
  // page is the number of rows the list shows at once, and the expected scroll positions below are
  // given in these rows.
  const int page = static_cast<int>(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
  ASSERT_GE(page, 5);
  for (int line = 1; line <= page + 2; ++line) {
    AddLogLine(*layer, kRunControls, system, "line " + std::to_string(line));
  }
  EXPECT_EQ(SendMessageA(list, LVM_GETTOPINDEX, 0, 0), 2);
  for (int line = page + 3; line <= 3 * page; ++line) {
    AddLogLine(*layer, kRunControls, system, "line " + std::to_string(line));
  }
  // Scrolled back to the top by the user, the view moves one page per new line.
  SendMessageA(list, LVM_ENSUREVISIBLE, 0, FALSE);
  ASSERT_EQ(SendMessageA(list, LVM_GETTOPINDEX, 0, 0), 0);
  AddLogLine(*layer, kRunControls, system, "one more");
  // One page forward, not to the end: with a page of 10 and 31 lines, the top index goes from 0 to
  // 10.
  EXPECT_EQ(SendMessageA(list, LVM_GETTOPINDEX, 0, 0), page);
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 3 * page + 1);
  char text[32] = {};
  LVITEMA item = {};
  item.iSubItem = 0;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  // Index 3 * page is the last of the 3 * page + 1 items, which must be the line added last.
  SendMessageA(list, LVM_GETITEMTEXTA, 3 * page, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(text, "one more");
}

// A burst of lines is shown without anybody asking: the list lets its held painting go on its own
// a moment after the last line, with the view where the page-downs put it.
TEST_F(WizardWindowTest, LogCatchesUpAfterABurstAndYieldsToTheUser) {
  Show();
  layer->SetVisible(Control::WelcomeLabel, false);
  layer->SetVisible(Control::LogList, true);
  HWND list = Handle(Control::LogList);
  const int page = static_cast<int>(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
  ASSERT_GE(page, 5);
  // The lines are added with no pump between them, so the painting the list holds back builds up.
  for (int line = 1; line <= 3 * page; ++line) AddLogLine(*layer, kRunControls, system, "burst");
  SCROLLINFO bar = {sizeof bar, SIF_POS | SIF_RANGE};
  const DWORD start = GetTickCount();
  do {
    Pump();
    Sleep(10);
    GetScrollInfo(list, SB_VERT, &bar);
  } while (bar.nPos != 2 * page && GetTickCount() - start < 5000);
  EXPECT_EQ(bar.nPos, 2 * page);
  EXPECT_EQ(bar.nMax, 3 * page - 1);
  RECT stale = {};
  // Nothing is left to paint once the view has caught up.
  EXPECT_FALSE(GetUpdateRect(list, &stale, FALSE));

  // The user's own scrolling comes after the lines already paged to.
  AddLogLine(*layer, kRunControls, system, "one more");
  // With 3 * page + 1 lines the top index can reach at most 2 * page + 1, so the page-down stops
  // there and the line-up brings it back to 2 * page; with a page of 10 that is 31 lines, top 21,
  // then 20.
  SendMessageA(list, WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), 0);
  EXPECT_EQ(SendMessageA(list, LVM_GETTOPINDEX, 0, 0), 2 * page);

  // Hidden right after a line, the list stays hidden when its painting is let go.
  AddLogLine(*layer, kRunControls, system, "last");
  // The list is hidden while its painting is still held back.
  layer->SetVisible(Control::LogList, false);
  for (int i = 0; i < 30; ++i) {
    Pump();
    Sleep(10);
  }
  EXPECT_FALSE(IsWindowVisible(list));
  // Both added lines are kept even though the list was hidden.
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 3 * page + 2);
}

// Before the run sleeps or blocks, what the list and the bar hold goes on screen at once, with
// no message processed: the scroll bar that others read is exact, the newest line is drawn at
// the bottom, and the bar shows its last position.
TEST_F(WizardWindowTest, ShowProgressNowPaintsWhatIsHeldWithoutAPump) {
  Show();
  layer->SetVisible(Control::WelcomeLabel, false);
  layer->SetVisible(Control::LogList, true);
  layer->SetVisible(Control::ProgressBar, true);
  layer->SetProgressRange(Control::ProgressBar, 200);
  HWND list = Handle(Control::LogList);
  const int page = static_cast<int>(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
  ASSERT_GE(page, 5);
  layer->AppendLogItem(Control::LogList, "a much longer line of the log");
  RECT first = {LVIR_BOUNDS};
  SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  // The height of one row, measured on the first line, is used to find the last two visible rows
  // on the screen.
  const int row = first.bottom - first.top;
  Pump();
  const COLORREF background = GetSysColor(COLOR_WINDOW);
  // 452 by 18 is the bar's size; 4 is taken off for the client edge, 3 more pixels keep the sample
  // inside the right end, and the middle row is (18 - 4) / 2 = 7.
  const int barRight = 452 - 4 - 3, barMiddle = (18 - 4) / 2;  // inside the client edge
  auto barPixel = [&] {
    HDC barDc = GetDC(Handle(Control::ProgressBar));
    const COLORREF pixel = GetPixel(barDc, barRight, barMiddle);
    ReleaseDC(Handle(Control::ProgressBar), barDc);
    return pixel;
  };
  // The pump above lets the empty bar paint, so this pixel is the empty colour.
  const COLORREF emptyBar = barPixel();

  for (int line = 2; line <= 3 * page; ++line) {
    layer->AppendLogItem(Control::LogList,
                         line == 3 * page ? "last" : "a much longer line of the log");
    layer->ScrollLogPageDown(Control::LogList);
  }
  for (int position = 1; position <= 200; ++position)
    layer->SetProgressPosition(Control::ProgressBar, position);
  // No pump follows, so whatever the checks below find on the screen was put there by this call.
  layer->ShowProgressNow();

  SCROLLINFO bar = {sizeof bar, SIF_POS | SIF_RANGE};
  GetScrollInfo(list, SB_VERT, &bar);
  EXPECT_EQ(bar.nPos, 2 * page);
  EXPECT_EQ(bar.nMax, 3 * page - 1);
  // Read from the screen, without asking the controls to paint.
  HDC dc = GetDC(list);
  auto inkRight = [&](int top) {
    int right = 0;
    for (int y = top; y < top + row; ++y) {
      for (int x = 0; x < 430; ++x) {
        // Finds the rightmost pixel in the row's band that differs from the window background.
        if (GetPixel(dc, x, y) != background) right = x + 1;
      }
    }
    return right;
  };
  // The bottom visible row must hold the short "last" line and the row above a long line, which
  // shows that the newest line is drawn at the bottom.
  const int lastRight = inkRight((page - 1) * row);
  const int aboveRight = inkRight((page - 2) * row);
  ReleaseDC(list, dc);
  EXPECT_GT(lastRight, 0);
  EXPECT_GT(aboveRight, 2 * lastRight);
  EXPECT_NE(barPixel(), emptyBar);
}

TEST_F(WizardWindowTest, ProgressRangeAndPosition) {
  Show();
  // A new bar starts with a maximum of 100.
  EXPECT_EQ(layer->ProgressMaximum(Control::ProgressBar), 100);
  layer->SetProgressRange(Control::ProgressBar, 7);
  EXPECT_EQ(layer->ProgressMaximum(Control::ProgressBar), 7);
  layer->SetProgressPosition(Control::ProgressBar, 5);
  EXPECT_EQ(layer->ProgressPosition(Control::ProgressBar), 5);
  layer->SetProgressPosition(Control::ProgressBar, 9);
  // A position above the maximum is clamped to it: 9 with a maximum of 7 reads back as 7.
  EXPECT_EQ(layer->ProgressPosition(Control::ProgressBar), 7);
  layer->SetChecked(Control::OpenCheckBox, false);
  EXPECT_FALSE(layer->IsChecked(Control::OpenCheckBox));
}

// The bar follows every position at once; what it shows may lag a moment behind a burst of
// changes, but not for long.
TEST_F(WizardWindowTest, ProgressBarShowsTheLastPositionSoonAfterABurst) {
  Show();
  layer->SetVisible(Control::WelcomeLabel, false);
  layer->SetVisible(Control::ProgressBar, true);
  layer->SetProgressRange(Control::ProgressBar, 200);
  Pump();
  // The bar's 452 by 18 size less the 4 pixels of its client edge; the sample is taken 3 pixels in
  // from the right end, at the middle row.
  const int width = 452 - 4, height = 18 - 4;  // inside the client edge
  // As the screen shows it now, without asking the bar to paint.
  auto rightEnd = [&] {
    HDC dc = GetDC(Handle(Control::ProgressBar));
    const COLORREF pixel = GetPixel(dc, width - 3, height / 2);
    ReleaseDC(Handle(Control::ProgressBar), dc);
    return pixel;
  };
  const COLORREF empty = rightEnd();
  for (int position = 1; position <= 200; ++position) {
    layer->SetProgressPosition(Control::ProgressBar, position);
    // A pump after each step lets any painting the bar holds back fall further behind the
    // positions.
    Pump();
  }
  EXPECT_EQ(layer->ProgressPosition(Control::ProgressBar), 200);
  // About 300 ms of pumping gives deferred painting time to show the final position.
  for (int i = 0; i < 30; ++i) {
    Pump();
    Sleep(10);
  }
  EXPECT_NE(rightEnd(), empty);
}

}  // namespace
}  // namespace uninstall
