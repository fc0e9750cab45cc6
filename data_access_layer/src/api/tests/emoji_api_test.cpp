// Personal stickers against the fake.
#include "data_access_layer/src/api/emoji_api.h"

#include "data_access_layer/src/api/tests/api_test_support.h"
#include "tools/fake_service/routes_social.h"

namespace korvella::api::testing {
namespace {

std::vector<ApiCase> stickerCases() {
  return {
      {"StickerApi.getStickers",
       "list with positions cut to integers",
       okWith(Json::array({Json{{"image", "u/a.png"}, {"sticker_id", "11"}, {"position", 3.7}}})),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         StickerApi api(fx.main());
         auto r = co_await api.getStickers();
         EXPECT_EQ(r.data->at(0), (models::MySticker{"u/a.png", "11", 3}));
       },
       {"GET", "/v1/users/stickers"}},
      {"StickerApi.addSticker",
       "exactly image and position, also for position 0",
       okWith(Json{{"image", "u/b.png"}, {"sticker_id", "12"}, {"position", 0}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         StickerApi api(fx.main());
         auto r = co_await api.addSticker("u/b.png", 0);
         EXPECT_EQ(r.data->stickerId, "12");
       },
       {"POST", "/v1/users/stickers", {}, Json{{"image", "u/b.png"}, {"position", 0}}}},
      {"StickerApi.reorderEmoji",
       "a JSON array of two objects",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         StickerApi api(fx.main());
         std::vector<models::MyStickerReorderItem> items{{"11", 9}, {"12", 8}};
         co_await api.reorderEmoji(items);
       },
       {"PATCH",
        "/v1/users/stickers",
        {},
        Json::array({Json{{"sticker_id", "11"}, {"position", 9}}, Json{{"sticker_id", "12"}, {"position", 8}}})}},
      {"StickerApi.deleteEmoji",
       "ids joined by commas in one entry",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         StickerApi api(fx.main());
         co_await api.deleteEmoji("11,12");
       },
       {"DELETE", "/v1/users/stickers", {{"sticker_ids", "11,12"}}}},
  };
}

const RegisterCases kStickerCases("StickerApi", stickerCases);

TEST_F(ApiTest, StickerApiCases) {
  for (const auto& c : stickerCases()) runCase(fx, c);
}

TEST_F(ApiTest, StickerWithoutPositionFailsTheList) {
  fx.answer("StickerApi.getStickers", okWith(Json::array({Json{{"image", "u/a.png"}, {"sticker_id", "11"}}})));
  StickerApi api(fx.main());
  EXPECT_TRUE(failure<RecordDecodeError>([&] { return api.getStickers(); }));
  EXPECT_EQ((models::MySticker{"i", "1", 0}).toJson(), (Json{{"image", "i"}, {"sticker_id", "1"}, {"position", 0}}));
}

}  // namespace
}  // namespace korvella::api::testing

namespace korvella::api::testing {
namespace {

// Personal stickers kept by the fake: add two, move one, delete one.
TEST_F(ApiTest, StickerApiScenario) {
  fake::installSocialAnswers(fx.opsOf(Host::main), fx.opsOf(Host::wallet), fx.state);
  const std::string ann = fx.state.addUser("ann", "ann@example.org", "pw");
  dal::setAuthorization(QString::fromStdString(fx.state.signIn(ann)));
  StickerApi api(fx.main());
  const auto first = run([&] { return api.addSticker("u/a.png", 0); }).data->stickerId;
  const auto second = run([&] { return api.addSticker("u/b.png", 1); }).data->stickerId;
  std::vector<models::MyStickerReorderItem> moves{{first, 2}};
  run([&] { return api.reorderEmoji(moves); });
  run([&] { return api.deleteEmoji(second); });
  auto list = run([&] { return api.getStickers(); });
  ASSERT_EQ(list.data->size(), 1u);
  EXPECT_EQ(list.data->at(0), (models::MySticker{"u/a.png", first, 2}));
}

}  // namespace
}  // namespace korvella::api::testing
