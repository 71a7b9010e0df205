#include "core/video/shared_texture.hpp"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>

namespace tivak::core::video {
namespace {

// Ids are process-wide and never reused, so a reader never mistakes a new buffer for one it
// opened before.
std::atomic<std::uint64_t> next_id{1};

}  // namespace

std::expected<TextureHandle, int> TextureDevice::create_texture(std::uint32_t width,
                                                                std::uint32_t height) {
  if (width == 0 || height == 0) return std::unexpected(EINVAL);
  const std::size_t bytes = std::size_t{width} * height * 4;
  if (bytes / 4 / height != width) return std::unexpected(EOVERFLOW);
  try {
    return std::make_shared<TextureMemory>(width, height, std::vector<std::uint8_t>(bytes));
  } catch (const std::bad_alloc&) {
    return std::unexpected(ENOMEM);
  } catch (const std::length_error&) {
    return std::unexpected(ENOMEM);
  }
}

std::expected<SharedTexture, TextureError> SharedTexture::create(TextureDevice& device,
                                                                 std::uint32_t width,
                                                                 std::uint32_t height) {
  auto memory = device.create_texture(width, height);
  if (!memory) return std::unexpected(TextureError{"shared texture", memory.error()});
  if (!*memory) return std::unexpected(TextureError{"shared texture", EFAULT});
  return SharedTexture(std::move(*memory), next_id.fetch_add(1, std::memory_order_relaxed));
}

std::expected<SharedTextureRing, TextureError> SharedTextureRing::create(TextureDevice& device,
                                                                         std::uint32_t width,
                                                                         std::uint32_t height) {
  std::array<std::optional<SharedTexture>, kSlots> slots;
  for (auto& slot : slots) {
    auto texture = SharedTexture::create(device, width, height);
    // Leaving here drops the buffers made so far.
    if (!texture) return std::unexpected(std::move(texture.error()));
    slot.emplace(std::move(*texture));
  }
  return SharedTextureRing(std::move(slots), width, height);
}

std::optional<std::size_t> SharedTextureRing::acquire_next() {
  for (std::size_t step = 1; step < kSlots; ++step) {
    const std::size_t candidate = (last_ + step) % kSlots;
    if (slots_[candidate]->handle()->acquire(std::chrono::milliseconds(0))) return candidate;
  }
  return std::nullopt;
}

PictureRef SharedTextureRing::finish(std::size_t slot, std::uint32_t width, std::uint32_t height) {
  const SharedTexture& texture = *slots_[slot];
  texture.handle()->release();
  last_ = slot;
  return PictureRef{texture.handle(), texture.id(), width, height};
}

std::optional<PictureRef> SharedTextureRing::write_copy(const SourcePicture& source,
                                                        std::uint32_t width, std::uint32_t height) {
  const std::size_t row = std::size_t{width} * 4;
  const bool fits = source.format == kFormatBgra8 && source.width >= width &&
                    source.height >= height && width <= width_ && height <= height_ &&
                    source.stride >= row &&
                    (height == 0 || source.pixels.size() >= source.stride * (height - 1) + row);
  if (!fits) return std::nullopt;
  return write(
      [&](TextureMemory& memory) {
        auto out = memory.pixels();
        for (std::uint32_t y = 0; y < height; ++y) {
          std::memcpy(out.data() + y * memory.stride(), source.pixels.data() + y * source.stride,
                      row);
        }
      },
      width, height);
}

}  // namespace tivak::core::video
