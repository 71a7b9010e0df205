#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "core/video/shared_texture.hpp"

namespace tivak::core::video {
namespace {

using std::chrono::milliseconds;

// A device whose n-th texture fails; it remembers what it made so a test can see it let go.
class FailingDevice : public TextureDevice {
 public:
  explicit FailingDevice(int fail_at) : fail_at_(fail_at) {}
  std::expected<TextureHandle, int> create_texture(std::uint32_t w, std::uint32_t h) override {
    if (++made_ == fail_at_) return std::unexpected(ENOMEM);
    auto texture = TextureDevice::create_texture(w, h);
    if (texture) weak_.push_back(*texture);
    return texture;
  }
  std::vector<std::weak_ptr<TextureMemory>> weak_;

 private:
  int fail_at_;
  int made_ = 0;
};

std::size_t written_slot(const SharedTextureRing& ring, const PictureRef& picture) {
  for (std::size_t i = 0; i < SharedTextureRing::kSlots; ++i) {
    if (ring.slot(i).id() == picture.id) return i;
  }
  return 99;
}

TEST(SharedTextureRing, SlotsInTurnSkippingBusyOnes) {
  TextureDevice device;
  auto made = SharedTextureRing::create(device, 4, 2);
  ASSERT_TRUE(made);
  auto& ring = *made;
  EXPECT_EQ(ring.last(), 2u);

  std::vector<std::size_t> order;
  for (int i = 0; i < 4; ++i) {
    auto picture = ring.write([](TextureMemory&) {}, 4, 2);
    ASSERT_TRUE(picture);
    order.push_back(written_slot(ring, *picture));
  }
  EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 0}));

  // A reader holds slot 1 (last + 1): the picture goes to slot 2.
  auto* next = ring.slot(1).handle().get();
  ASSERT_TRUE(next->acquire(milliseconds(0)));
  auto picture = ring.write([](TextureMemory&) {}, 4, 2);
  ASSERT_TRUE(picture);
  EXPECT_EQ(written_slot(ring, *picture), 2u);
  EXPECT_EQ(ring.last(), 2u);

  // Slots 0 and 1 both held: nothing is drawn and `last` stays.
  auto* after = ring.slot(0).handle().get();
  ASSERT_TRUE(after->acquire(milliseconds(0)));
  bool drawn = false;
  EXPECT_FALSE(ring.write([&](TextureMemory&) { drawn = true; }, 4, 2));
  EXPECT_FALSE(drawn);
  EXPECT_EQ(ring.last(), 2u);
  after->release();
  next->release();
  EXPECT_EQ(written_slot(ring, *ring.write([](TextureMemory&) {}, 4, 2)), 0u);
}

TEST(SharedTextureRing, AFailedThirdTextureLetsTheFirstTwoGo) {
  FailingDevice device(3);
  auto ring = SharedTextureRing::create(device, 8, 8);
  ASSERT_FALSE(ring);
  EXPECT_EQ(ring.error(), (TextureError{"shared texture", ENOMEM}));
  ASSERT_EQ(device.weak_.size(), 2u);
  for (const auto& made : device.weak_)
    EXPECT_TRUE(made.expired());

  TextureDevice plain;
  EXPECT_EQ(SharedTexture::create(plain, 0, 8).error().label, "shared texture");
}

TEST(SharedTextureRing, IdsGrowAcrossRingsAndReadersKeepTheirCopy) {
  TextureDevice device;
  auto first = SharedTextureRing::create(device, 2, 2);
  auto second = SharedTextureRing::create(device, 2, 2);
  ASSERT_TRUE(first && second);
  std::vector<std::uint64_t> ids;
  for (auto* ring : {&*first, &*second}) {
    for (std::size_t i = 0; i < 3; ++i)
      ids.push_back(ring->slot(i).id());
  }
  for (std::size_t i = 1; i < ids.size(); ++i)
    EXPECT_GT(ids[i], ids[i - 1]);

  std::optional<SharedTextureRing> producer(std::move(*first));
  auto picture = producer->write(
      [](TextureMemory& memory) { std::memset(memory.pixels().data(), 7, memory.pixels().size()); },
      2, 2);
  ASSERT_TRUE(picture);
  OpenedTexture opened(picture->handle);
  picture.reset();
  producer.reset();  // the producer lets go; the reader's copy stays readable
  int sum = 0;
  EXPECT_TRUE(opened.draw(kReaderWait, [&](const TextureMemory& memory) {
    for (auto byte : memory.pixels())
      sum += byte;
  }));
  EXPECT_EQ(sum, 7 * 16);
}

TEST(SharedTextureRing, CopyingProducerTakesOnlyBgraPicturesLargeEnough) {
  TextureDevice device;
  auto ring = SharedTextureRing::create(device, 2, 2);
  ASSERT_TRUE(ring);
  // A 3x2 source with a padded stride: the top-left 2x2 is copied.
  std::vector<std::uint8_t> bytes(16 * 2);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<std::uint8_t>(i);
  const SourcePicture source{kFormatBgra8, 3, 2, 16, bytes};

  EXPECT_FALSE(ring->write_copy({88, 3, 2, 16, bytes}, 2, 2)) << "another format";
  EXPECT_FALSE(ring->write_copy({kFormatBgra8, 1, 2, 16, bytes}, 2, 2)) << "too narrow";
  EXPECT_FALSE(ring->write_copy(source, 3, 2)) << "larger than the ring";
  EXPECT_EQ(ring->last(), 2u);

  auto picture = ring->write_copy(source, 2, 2);
  ASSERT_TRUE(picture);
  std::vector<std::uint8_t> got;
  OpenedTexture(picture->handle).draw(kReaderWait, [&](const TextureMemory& memory) {
    got.assign(memory.pixels().begin(), memory.pixels().end());
  });
  std::vector<std::uint8_t> expected;
  for (std::uint8_t y = 0; y < 2; ++y) {
    for (std::uint8_t x = 0; x < 8; ++x)
      expected.push_back(static_cast<std::uint8_t>(y * 16 + x));
  }
  EXPECT_EQ(got, expected);
}

TEST(SharedTextureRing, ReaderSkipsABufferTheProducerHolds) {
  TextureDevice device;
  auto ring = SharedTextureRing::create(device, 1, 1);
  ASSERT_TRUE(ring);
  OpenedTexture reader(ring->slot(0).handle());
  bool ran = false;
  ring->write(
      [&](TextureMemory&) {
        EXPECT_FALSE(reader.draw(milliseconds(0), [](const TextureMemory&) {}));
        ran = true;
      },
      1, 1);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(reader.draw(kReaderWait, [](const TextureMemory&) {}));
}

}  // namespace
}  // namespace tivak::core::video
