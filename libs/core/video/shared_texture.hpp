#pragma once

// Decoded pictures on their way from a producer (call video, the media player) to the window,
// kept in a ring of three shared picture buffers so that the producer never waits for the
// window. Each buffer carries a process-wide id that is never reused, and a keyed lock with
// the single key 0: the producer only tries it (zero wait) and skips a busy buffer, the
// reader waits briefly and skips the buffer for that frame when it cannot have it.
//
// On this platform a buffer is memory for one BGRA picture; the handle that crosses from the
// producer to the window is a shared reference to it, so a reader that opened it keeps it
// alive after the producer has let go, and simply gets no new ids for it.

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tivak::core::video {

// The only picture format the buffers hold: 8-bit B, G, R, A.
inline constexpr std::uint32_t kFormatBgra8 = 87;

// One picture's memory and its keyed lock.
class TextureMemory {
 public:
  TextureMemory(std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t> pixels)
      : width_(width), height_(height), pixels_(std::move(pixels)) {}

  std::uint32_t width() const { return width_; }
  std::uint32_t height() const { return height_; }
  std::size_t stride() const { return std::size_t{width_} * 4; }
  // Only while the lock is held.
  std::span<std::uint8_t> pixels() { return pixels_; }
  std::span<const std::uint8_t> pixels() const { return pixels_; }

  // Takes the lock with key 0, waiting at most `wait`; false when it stays busy. Like a
  // keyed mutex it belongs to no thread: whoever took it lets it go.
  bool acquire(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    if (!freed_.wait_for(lock, wait, [this] { return !held_; })) return false;
    held_ = true;
    return true;
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      held_ = false;
    }
    freed_.notify_one();
  }

 private:
  std::uint32_t width_;
  std::uint32_t height_;
  std::vector<std::uint8_t> pixels_;
  std::mutex mutex_;
  std::condition_variable freed_;
  bool held_ = false;
};

using TextureHandle = std::shared_ptr<TextureMemory>;

// Why a buffer could not be made: the step that failed and its error code.
struct TextureError {
  std::string label;
  int code = 0;

  friend bool operator==(const TextureError&, const TextureError&) = default;
};

// Where the buffers come from; the ring's producer passes its own.
class TextureDevice {
 public:
  virtual ~TextureDevice() = default;
  // Memory for a picture of that size, or the error code of the failure.
  virtual std::expected<TextureHandle, int> create_texture(std::uint32_t width,
                                                           std::uint32_t height);
};

// One shared buffer as its producer owns it.
class SharedTexture {
 public:
  // Failure label "shared texture" with the device's code.
  static std::expected<SharedTexture, TextureError> create(TextureDevice& device,
                                                           std::uint32_t width,
                                                           std::uint32_t height);

  const TextureHandle& handle() const { return handle_; }
  std::uint64_t id() const { return id_; }

 private:
  SharedTexture(TextureHandle handle, std::uint64_t id) : handle_(std::move(handle)), id_(id) {}
  TextureHandle handle_;
  std::uint64_t id_ = 0;
};

// What the window gets for a stream's current picture.
struct PictureRef {
  TextureHandle handle;
  std::uint64_t id = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// A decoded picture in memory that a copying producer puts into the ring as it is.
struct SourcePicture {
  std::uint32_t format = kFormatBgra8;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::size_t stride = 0;
  std::span<const std::uint8_t> pixels;
};

// The producer's three buffers of one picture size, written in turn.
class SharedTextureRing {
 public:
  static constexpr std::size_t kSlots = 3;

  // Makes the three buffers in slot order; the first failure is the ring's, and the buffers
  // made before it are let go.
  static std::expected<SharedTextureRing, TextureError> create(TextureDevice& device,
                                                               std::uint32_t width,
                                                               std::uint32_t height);

  std::uint32_t width() const { return width_; }
  std::uint32_t height() const { return height_; }
  const SharedTexture& slot(std::size_t index) const { return *slots_[index]; }
  std::size_t last() const { return last_; }

  // Draws one picture with `fill(memory)` into the next slot that is free, trying the slot
  // after the last written, then the one after that (never the last written itself); none,
  // and nothing drawn, when both are busy.
  template <class Fill>
  std::optional<PictureRef> write(Fill&& fill, std::uint32_t width, std::uint32_t height) {
    const auto slot = acquire_next();
    if (!slot) return std::nullopt;
    TextureMemory& memory = *slots_[*slot]->handle();
    fill(memory);
    return finish(*slot, width, height);
  }

  // Copies the top-left width x height of a BGRA picture into the next free slot. A picture
  // in another format, or smaller than that, is not written.
  std::optional<PictureRef> write_copy(const SourcePicture& source, std::uint32_t width,
                                       std::uint32_t height);

 private:
  SharedTextureRing(std::array<std::optional<SharedTexture>, kSlots> slots, std::uint32_t width,
                    std::uint32_t height)
      : slots_(std::move(slots)), width_(width), height_(height) {}

  std::optional<std::size_t> acquire_next();
  PictureRef finish(std::size_t slot, std::uint32_t width, std::uint32_t height);

  std::array<std::optional<SharedTexture>, kSlots> slots_;
  std::uint32_t width_ = 0;
  std::uint32_t height_ = 0;
  std::size_t last_ = kSlots - 1;  // so that the first picture goes to slot 0
};

// The window's own reference to a producer's buffer.
class OpenedTexture {
 public:
  explicit OpenedTexture(TextureHandle handle) : handle_(std::move(handle)) {}

  // Runs `draw(memory)` under the lock when it can be had within `wait`; false, and nothing
  // drawn, when the producer holds it.
  template <class Draw>
  bool draw(std::chrono::milliseconds wait, Draw&& draw) {
    if (!handle_ || !handle_->acquire(wait)) return false;
    draw(static_cast<const TextureMemory&>(*handle_));
    handle_->release();
    return true;
  }

 private:
  TextureHandle handle_;
};

// How long the window's renderer waits for a buffer before it skips it for the frame.
inline constexpr std::chrono::milliseconds kReaderWait{2};

}  // namespace tivak::core::video
