/*
 * Implements Drawing over GDI for one target device context. Pictures (bitmaps) and memory
 * surfaces (device contexts) are handed out as integer ids from one counter and turned back into
 * GDI handles on each call. A surface made over a picture has that picture's bitmap selected into
 * it, so the destructor releases every surface before any picture.
 */
#include "platform/win32/drawing_win32.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/bitmap_pixels.h"

namespace uninstall {
namespace {

// Gives either a bitmap with its pixel memory or nothing: a bitmap that came without pixels is
// deleted.
HBITMAP CreateDib(int32_t width, int32_t height, WORD bitsPerPixel, void** bits) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = bitsPerPixel;
  info.bmiHeader.biCompression = BI_RGB;
  *bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
  if (bitmap && !*bits) {
    DeleteObject(bitmap);
    bitmap = nullptr;
  }
  return bitmap;
}

class Win32Drawing final : public Drawing {
 public:
  explicit Win32Drawing(HDC target) : target_(target) {}

  ~Win32Drawing() override {
    // Surfaces first: a bitmap is deleted only once no device context has it selected.
    while (!surfaces_.empty()) ReleaseSurface(surfaces_.back().id);
    while (!pictures_.empty()) ReleasePicture(pictures_.back().id);
  }

  Picture CreateStrip(const std::vector<uint32_t>& colors) override {
    const int32_t width = static_cast<int32_t>(colors.size());
    void* bits = nullptr;
    // An empty color list makes no bitmap, but an id is still handed out, holding null.
    HBITMAP strip = width > 0 ? CreateDib(width, 1, 24, &bits) : nullptr;
    if (!strip) return Keep(nullptr);
    auto* row = static_cast<BYTE*>(bits);
    // 24-bit pixels are stored blue, green, red, so color 0x000080FF is written as bytes 00, 80,
    // FF.
    for (int32_t column = 0; column < width; ++column) {
      row[3 * column] = GetBValue(colors[column]);
      row[3 * column + 1] = GetGValue(colors[column]);
      row[3 * column + 2] = GetRValue(colors[column]);
    }
    return Keep(strip);
  }

  Picture CreateScreenPicture(int32_t width, int32_t height) override {
    HDC screen = GetDC(nullptr);
    // The bitmap takes the screen's color format; the screen context is given back at once.
    HBITMAP picture = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    return Keep(picture);
  }

  Picture CreatePicture(const Bitmap& bitmap) override {
    void* bits = nullptr;
    if (bitmap.IsEmpty()) return Keep(nullptr);
    HBITMAP picture = CreateDib(bitmap.width, bitmap.height, 32, &bits);
    // The pixels are laid out as a 32-bit top-down device-independent bitmap already.
    const size_t count = std::min(bitmap.pixels.size(), static_cast<size_t>(bitmap.width) *
                                                            static_cast<size_t>(bitmap.height));
    if (picture) std::memcpy(bits, bitmap.pixels.data(), count * sizeof(uint32_t));
    return Keep(picture);
  }

  Surface CreateMemorySurface(Picture picture) override {
    HDC dc = CreateCompatibleDC(nullptr);
    const Held* held = Find(pictures_, picture);
    HGDIOBJ previous = nullptr;
    // The bitmap is selected only when the context and a non-null picture exist. An id is handed
    // out even when CreateCompatibleDC failed, and later calls then act on a null context.
    if (dc && held && held->bitmap) previous = SelectObject(dc, held->bitmap);
    const Surface surface = next_++;
    surfaces_.push_back({surface, nullptr, dc, previous});
    return surface;
  }

  void UseHalftone(Surface surface) override {
    HDC dc = Dc(surface);
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
  }

  void StretchCopy(Surface to, int32_t x, int32_t y, int32_t width, int32_t height, Surface from,
                   int32_t fromWidth, int32_t fromHeight) override {
    StretchBlt(Dc(to), x, y, width, height, Dc(from), 0, 0, fromWidth, fromHeight, SRCCOPY);
  }

  void Copy(Surface to, int32_t x, int32_t y, int32_t width, int32_t height,
            Surface from) override {
    BitBlt(Dc(to), x, y, width, height, Dc(from), 0, 0, SRCCOPY);
  }

  void CopyWithKey(Surface to, int32_t x, int32_t y, int32_t width, int32_t height, Surface from,
                   uint32_t key) override {
    // Copies without scaling and leaves out source pixels of color `key`, so the target shows
    // through there.
    GdiTransparentBlt(Dc(to), x, y, width, height, Dc(from), 0, 0, width, height, key);
  }

  uint32_t PixelAt(Surface surface, int32_t x, int32_t y) override {
    HDC dc = Dc(surface);
    // An id with no context gives kInvalidColor without asking GDI.
    return dc ? static_cast<uint32_t>(GetPixel(dc, x, y)) : kInvalidColor;
  }

  void ReleaseSurface(Surface surface) override {
    Held* held = Find(surfaces_, surface);
    if (!held) return;
    if (held->dc) {
      // Selecting back the earlier object frees the picture's bitmap from this context before
      // DeleteDC, so ReleasePicture can then delete it.
      if (held->previous) SelectObject(held->dc, held->previous);
      DeleteDC(held->dc);
    }
    Forget(surfaces_, held);
  }

  void ReleasePicture(Picture picture) override {
    Held* held = Find(pictures_, picture);
    if (!held) return;
    if (held->bitmap) DeleteObject(held->bitmap);
    Forget(pictures_, held);
  }

 private:
  // A picture's bitmap, or a memory surface's device context and the object it had selected
  // before. A paint makes only a handful, so plain lists do.
  struct Held {
    int32_t id;
    HBITMAP bitmap;
    HDC dc;
    HGDIOBJ previous;
  };

  static Held* Find(std::vector<Held>& list, int32_t id) {
    for (Held& held : list)
      if (held.id == id) return &held;
    return nullptr;
  }

  // The last entry moves into the freed slot, so list order is not kept and the pointer may refer
  // to another entry afterwards.
  static void Forget(std::vector<Held>& list, Held* held) {
    *held = list.back();
    list.pop_back();
  }

  Picture Keep(HBITMAP bitmap) {
    // Pictures and surfaces take their ids from the same counter, which starts at 1.
    const Picture picture = next_++;
    pictures_.push_back({picture, bitmap, nullptr, nullptr});
    return picture;
  }

  HDC Dc(Surface surface) {
    // kTarget is checked before the list, so it always maps to the target context.
    if (surface == kTarget) return target_;
    const Held* held = Find(surfaces_, surface);
    return held ? held->dc : nullptr;
  }

  HDC target_;
  std::vector<Held> surfaces_;
  std::vector<Held> pictures_;
  int32_t next_ = 1;
};

}  // namespace

// The drawing uses the given context but never releases or deletes it.
std::unique_ptr<Drawing> CreateWin32Drawing(void* dc) {
  return std::make_unique<Win32Drawing>(static_cast<HDC>(dc));
}

}  // namespace uninstall
