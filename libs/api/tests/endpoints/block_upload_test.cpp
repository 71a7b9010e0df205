// The block upload to storage: both modes, four at a time, retried PUTs, progress, and the
// range reader.

#include "api/api/blob_blocks/block_upload.hpp"
#include "api/api/blob_blocks/blob_put.hpp"
#include "api/api/blob_blocks/read_range.hpp"
#include "storage_test.hpp"

namespace tivak::api::testing {
namespace {

namespace blob = api::blob_blocks;

using BlockUpload = StorageTest;

constexpr std::uint64_t kMiB = 1024 * 1024;

// The upload's own failure as the public error.
ApiResult<void> public_form(std::expected<void, ApiFailure> outcome) {
  if (!outcome) return std::unexpected(ApiError::from_failure(std::move(outcome.error())));
  return {};
}

UploadTarget blocks_at(std::string url) {
  UploadTarget target;
  target.upload_url = std::move(url);
  return target;
}

UploadTarget parts_at(std::vector<std::string> links, std::uint64_t part_size) {
  UploadTarget target;
  target.form = "s3-parts";
  target.part_urls = std::move(links);
  target.part_size = part_size;
  return target;
}

TEST(BlockUploadPieces, RangesIdsAndMode) {
  EXPECT_TRUE(blob::cut_ranges(0, 5).empty());
  EXPECT_EQ(blob::cut_ranges(11, 5), (std::vector<blob::ByteRange>{{0, 5}, {5, 10}, {10, 11}}));
  EXPECT_EQ(blob::cut_ranges(8 * kMiB, blob::kBlockSize).size(), 2u);
  EXPECT_EQ(blob::cut_ranges(8 * kMiB + 1, blob::kBlockSize).back(),
            (blob::ByteRange{8 * kMiB, 8 * kMiB + 1}));
  EXPECT_EQ(blob::block_id(0), "YmxvY2stMDAwMDAw");  // "block-000000"
  EXPECT_EQ(blob::block_id(7), "YmxvY2stMDAwMDA3");
  EXPECT_EQ(blob::block_id(1000000).size(), 20u);  // all its digits, longer than the rest

  EXPECT_TRUE(blob::parts_mode(parts_at({"x"}, 5)));
  EXPECT_FALSE(blob::parts_mode(parts_at({"x"}, 0)));
  auto no_links = parts_at({}, 5);
  no_links.part_urls.reset();
  EXPECT_FALSE(blob::parts_mode(no_links));
  auto other_form = parts_at({"x"}, 5);
  other_form.form = "S3-parts";
  EXPECT_FALSE(blob::parts_mode(other_form));
}

TEST_F(BlockUpload, BlocksGoUpFourAtATimeAndAreListedInOrder) {
  storage->delay_answers(30ms);
  const std::string bytes = pattern(9 * kMiB + 1);
  std::vector<double> seen;
  auto done = public_form(
      run(blob::upload(*api, blocks_at(storage->blob_url()), blob::UploadSource::bytes(bytes), "",
                       [&](double fraction) { seen.push_back(fraction); })));
  ASSERT_TRUE(done) << done.error().text();
  EXPECT_EQ(storage->stored(), bytes);
  EXPECT_EQ(storage->block_list(),
            (std::vector<std::string>{blob::block_id(0), blob::block_id(1), blob::block_id(2)}));
  EXPECT_LE(storage->most_open(), blob::kMostInFlight);
  expect_rising(seen, true);

  const auto puts = storage->puts();
  ASSERT_EQ(puts.size(), 4u);
  for (const auto& put : puts) {
    EXPECT_EQ(put.method, "PUT");
    EXPECT_FALSE(put.header("Authorization"));
    EXPECT_FALSE(put.header("Content-Type")) << put.target;
    EXPECT_FALSE(put.header("Expect"));
    EXPECT_FALSE(put.header("Accept-Language"));
  }
  EXPECT_EQ(puts.back().target, "/storage/blob?comp=blocklist");
  EXPECT_EQ(puts.back().header("x-ms-blob-content-type").value_or(""), "application/octet-stream");
  // The Base64 "=" and "+" of an id travel encoded.
  EXPECT_EQ(puts.front().target.rfind("/storage/blob?comp=block&blockid=YmxvY2stMDAw", 0), 0u);
}

TEST_F(BlockUpload, PartsGoUpFromAFileAtMostFourAtOnce) {
  storage->delay_answers(40ms);
  const std::string bytes = pattern(10 * 1000 + 17);
  const auto path = write_file("clip.mp4", bytes);
  std::vector<double> seen;
  auto links = storage->part_urls(12);  // two more than needed: the first eleven are used
  auto done = public_form(
      run(blob::upload(*api, parts_at(links, 1000), blob::UploadSource{path, bytes.size()},
                       "video/mp4", [&](double fraction) { seen.push_back(fraction); })));
  ASSERT_TRUE(done) << done.error().text();
  EXPECT_EQ(storage->stored(), bytes);
  EXPECT_EQ(storage->puts().size(), 11u);
  EXPECT_EQ(storage->most_open(), blob::kMostInFlight);
  expect_rising(seen, true);
}

TEST_F(BlockUpload, EmptySourcesSendNothingOrAnEmptyList) {
  std::vector<double> seen;
  auto parts = public_form(
      run(blob::upload(*api, parts_at(storage->part_urls(1), 5), blob::UploadSource::bytes(""), "",
                       [&](double f) { seen.push_back(f); })));
  ASSERT_TRUE(parts) << parts.error().text();
  EXPECT_TRUE(storage->puts().empty());
  EXPECT_EQ(seen, std::vector<double>{1.0});

  auto blocks = public_form(run(blob::upload(*api, blocks_at(storage->blob_url("?sig=a")),
                                             blob::UploadSource::bytes(""), "text/plain", {})));
  ASSERT_TRUE(blocks) << blocks.error().text();
  ASSERT_EQ(storage->puts().size(), 1u);
  EXPECT_EQ(storage->puts()[0].target, "/storage/blob?sig=a&comp=blocklist");
  EXPECT_EQ(storage->puts()[0].body,
            R"(<?xml version="1.0" encoding="utf-8"?><BlockList></BlockList>)");
  EXPECT_EQ(storage->puts()[0].header("x-ms-blob-content-type").value_or(""), "text/plain");
}

TEST_F(BlockUpload, BusyStorageIsRetriedAndThenGivenUp) {
  storage->fail_next({503, 503, 503});
  std::vector<double> seen;
  auto done = public_form(
      run(blob::upload(*api, blocks_at(storage->blob_url()), blob::UploadSource::bytes("x"), "",
                       [&](double f) { seen.push_back(f); })));
  ASSERT_TRUE(done) << done.error().text();
  EXPECT_EQ(storage->puts().size(), 5u);  // four tries of the block, then the list
  EXPECT_EQ(clock->pauses, (std::vector<std::chrono::milliseconds>{500ms, 1000ms, 2000ms}));
  EXPECT_EQ(seen, (std::vector<double>{0.99, 1.0}));

  clock->pauses.clear();
  storage->fail_next({503, 503, 503, 503});
  seen.clear();
  auto failed = public_form(
      run(blob::upload(*api, blocks_at(storage->blob_url()), blob::UploadSource::bytes("x"), "",
                       [&](double f) { seen.push_back(f); })));
  ASSERT_FALSE(failed);
  const auto& status = status_of(failed.error());
  EXPECT_EQ(status.status, 503);
  EXPECT_EQ(status.request, "blob PUT 503");
  EXPECT_EQ(status.call, "net.uploads.block");
  EXPECT_EQ(storage->puts().size(), 9u);  // four more, and no list
  EXPECT_TRUE(seen.empty());
}

TEST_F(BlockUpload, ARefusalIsNotRetried) {
  storage->fail_next({403});
  auto failed = public_form(run(blob::upload(
      *api, blocks_at(storage->blob_url()), blob::UploadSource::bytes(pattern(5 * kMiB)), "", {})));
  ASSERT_FALSE(failed);
  EXPECT_EQ(status_of(failed.error()).request, "blob PUT 403");
  EXPECT_TRUE(clock->pauses.empty());
  // The other block may have gone up; no list follows.
  for (const auto& put : storage->puts())
    EXPECT_EQ(put.target.find("blocklist"), std::string::npos);
}

TEST_F(BlockUpload, AShortFileEndsTheUpload) {
  const auto path = write_file("short.bin", pattern(100));
  auto failed = run(blob::upload(*api, parts_at(storage->part_urls(3), 60),
                                 blob::UploadSource{path, 150}, "", {}));
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), (ApiFailure{ApiFailure::Network{
                                "direct upload: reading the file: early eof", std::nullopt}}));
  auto direct = run(blob::read_range(blob::UploadSource{path, 150}, 60, 120));
  ASSERT_FALSE(direct);
  EXPECT_EQ(direct.error(), "early eof");
  auto missing = run(blob::read_range(blob::UploadSource{folder / "none", 3}, 0, 3));
  EXPECT_EQ(missing.error(), "No such file or directory");
}

TEST_F(BlockUpload, RangesReadOnlyTheirBytes) {
  const std::string bytes = pattern(1000);
  const auto path = write_file("data.bin", bytes);
  std::vector<boost::asio::awaitable<std::expected<std::string, std::string>>> reads;
  for (int i = 0; i < 4; ++i)
    reads.push_back(blob::read_range(blob::UploadSource{path, 1000}, i * 250, i * 250 + 250));
  auto slices = run_all(std::move(reads));
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(slices[i].value(), bytes.substr(i * 250, 250));
  auto memory = blob::UploadSource::bytes(bytes);
  auto copy = run(blob::read_range(memory, 990, 1000));
  EXPECT_EQ(copy.value(), bytes.substr(990));
}

TEST_F(BlockUpload, LinksThatCannotBeUsedFailBeforeSending) {
  auto too_many = public_form(run(blob::upload(*api, parts_at(storage->part_urls(5), 10),
                                               blob::UploadSource::bytes(pattern(51)), "", {})));
  ASSERT_FALSE(too_many);
  EXPECT_EQ(status_of(too_many.error()).status, 413);
  EXPECT_EQ(status_of(too_many.error()).request, "direct upload: more parts than links");
  EXPECT_EQ(status_of(too_many.error()).call, "net.uploads.block");

  // Plain http to another machine would carry the file in the clear.
  auto clear = public_form(run(blob::upload(*api, blocks_at("http://storage.example.test/blob"),
                                            blob::UploadSource::bytes("x"), "", {})));
  ASSERT_FALSE(clear);
  EXPECT_EQ(std::get<ApiError::Unreached>(clear.error().kind).call, "net.uploads.block");
  EXPECT_TRUE(clock->pauses.empty());
  EXPECT_TRUE(storage->puts().empty());
  EXPECT_EQ(new_requests(), 0u);
}

TEST_F(BlockUpload, OnePutSendsTheSameBytesAndHeadersEachTime) {
  storage->fail_next({500, 404});
  auto failed = public_form(run(blob::put("body", *api, storage->blob_url("?comp=blocklist"),
                                          {{"x-ms-blob-content-type", "a/b"}, {"x-extra", "1"}})));
  ASSERT_FALSE(failed);
  EXPECT_EQ(status_of(failed.error()).request, "blob PUT 404");
  EXPECT_EQ(clock->pauses, std::vector<std::chrono::milliseconds>{500ms});
  const auto puts = storage->puts();
  ASSERT_EQ(puts.size(), 2u);
  for (const auto& put : puts) {
    EXPECT_EQ(put.body, "body");
    EXPECT_EQ(put.header("x-extra").value_or(""), "1");
  }
}

}  // namespace
}  // namespace tivak::api::testing
