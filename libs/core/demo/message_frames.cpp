#include "core/demo/message_frames.hpp"

#include <array>

#include <fmt/format.h>

#include "core/demo/demo_constants.hpp"
#include "core/demo/people.hpp"
#include "core/demo/switches.hpp"

namespace tivak::core::demo::seed {
namespace {

using Value = base::json::Value;

struct Line {
  std::string_view author;
  std::string_view text;
};

constexpr std::array<Line, 25> kEvening = {{
    {kBo, "alguém online?"},
    {kDani, "eu, mas só por meia hora"},
    {kCaio, "acabei de chegar"},
    {kAna, "boa noite gente"},
    {kBo, "vamos de ranked?"},
    {kDani, "bora, mas sem tilt dessa vez"},
    {kCaio, "eu tilto nunca"},
    {kAna, "kkkkkk"},
    {kBo, "quem tá com o mic estourado?"},
    {kCaio, "foi mal, era o ventilador"},
    {kDani, "agora melhorou"},
    {kAna, "bo você entra de duelista"},
    {kBo, "sempre"},
    {kCaio, "vou de sentinela então"},
    {kDani, "smoke é comigo"},
    {kAna, "perfeito"},
    {kBo, "gg, essa foi suada"},
    {kCaio, "aquele clutch no fim"},
    {kDani, "vou clipar"},
    {kAna, "manda no #clips depois"},
    {kBo, "mais uma?"},
    {kDani, "última, juro"},
    {kCaio, "tenho que acordar cedo"},
    {kAna, "boa noite caio"},
    {kBo, "amanhã tem mais"},
}};

// Slots 14, 15 and 22 are built apart; their rows here are not used.
constexpr std::array<Line, 35> kDay = {{
    {kDani, "bom dia, ou boa tarde"},
    {kCaio, "acordei agora"},
    {kBo, "alguém viu o patch novo?"},
    {kDani, "mexeram na Jett de novo"},
    {kBo, "sempre ela"},
    {kCaio, "e o mapa novo?"},
    {kDani, "parece bom pra defesa"},
    {kBo, "vou testar hoje"},
    {kCaio, "eu também"},
    {kDani, "alguém quer duo agora?"},
    {kBo, "daqui a pouco"},
    {kCaio, "tô no trabalho ainda"},
    {kDani, "fraco"},
    {kCaio, "salário é salário"},
    {kAna, ""},
    {kBo, ""},
    {kDani, "fechado"},
    {kCaio, "eu chego 21h15"},
    {kAna, "sem problema"},
    {kBo, "vou fazer pipoca"},
    {kDani, "traz pra mim"},
    {kBo, "só se carregar no ranked"},
    {kDani, ""},
    {kCaio, "isso é viciante demais"},
    {kAna, "perdi um fim de semana inteiro nisso"},
    {kBo, "depois do ranked a gente abre a fazenda"},
    {kDani, "a minha tá linda"},
    {kCaio, "a minha tá cheia de mato"},
    {kAna, "clássico"},
    {kBo, "21h então, lounge"},
    {kDani, "já tô lá esperando"},
    {kCaio, "entro já"},
    {kAna, "bo, liga o mic"},
    {kBo, "ligado"},
    {kDani, "compartilhando a tela pra mostrar o mapa"},
}};

constexpr std::string_view kQuestion = "Bora jogar às 21h? :wave:";
constexpr std::string_view kSetupId = "5a6b7c8d-9eaf-4b0c-8d1e-2f3a4b5c6d71";
constexpr std::string_view kZipId = "6b7c8d9e-af0b-4c1d-9e2f-3a4b5c6d7e82";
// The link preview's picture: the site's own 81-character address, written in Base64 below
// the placeholder embed host behind a 22-character token.
constexpr std::string_view kPreviewToken = "a1b2c3d4e5f6g7h8i9j0kl";
constexpr std::string_view kPreviewPicture =
    "aHR0cHM6Ly9zdGF0aWNkZWxpdmVyeS5uZXh1c21vZHMuY29tL21vZHMvMTMwMy9pbWFnZXMvMzc1My8zNzUzLTE1"
    "OTY1ODE5MjUtMTEucG5n";

std::string text(std::string_view view) {
  return std::string(view);
}

std::string numbered(std::uint64_t n) {
  return numbered_id(kNumberedPrefix, n);
}

Value setup_png() {
  Value file = Value::object();
  file["id"] = text(kSetupId);
  file["url"] = fmt::format("{}/channels/{}/{}.png", kMediaBase, kGeneral, kSetupId);
  file["name"] = "setup.png";
  file["type"] = "image/png";
  file["mb"] = 0.84;
  file["w"] = 1280;
  file["h"] = 720;
  return file;
}

Value config_zip() {
  Value file = Value::object();
  file["id"] = text(kZipId);
  file["url"] = fmt::format("{}/channels/{}/{}.zip", kMediaBase, kGeneral, kZipId);
  file["name"] = "config.zip";
  file["type"] = "application/zip";
  file["mb"] = 2.4;
  return file;
}

Value stress_message(std::uint64_t n, std::uint64_t count) {
  static constexpr std::array<std::string_view, 4> kAuthors = {kAna, kBo, kDani, kCaio};
  const std::uint64_t at = 1791831000004271 - (count - n) * 30000000;
  Value frame = message_event(numbered(n + 20000), kAuthors[n % 4],
                              fmt::format("linha {} para a medição de memória", n), at);
  if (n % 3 == 0) {
    const std::string file_id = numbered_id(kStressFilePrefix, n);
    Value file = Value::object();
    file["id"] = file_id;
    file["url"] = fmt::format("{}/stress/{}.png", kMediaBase, file_id);
    file["name"] = "tela.png";
    file["type"] = "image/png";
    file["mb"] = 6.1;
    file["w"] = 3840;
    file["h"] = 2160;
    frame["d"]["files"] = Value::array({std::move(file)});
  }
  return frame;
}

Value thread_reply(std::string_view id, std::string_view author, std::string_view text,
                   std::uint64_t at) {
  Value frame = message_event(id, author, text, at);
  frame["d"]["parent"] = std::string(kThreadStart);
  return frame;
}

Value link_preview() {
  Value embed = Value::object();
  embed["url"] = text(kModLink);
  embed["host"] = "nexusmods.com";
  embed["site"] = "Nexus Mods";
  embed["title"] = "Stardew Valley Expanded";
  embed["text"] =
      "A fan-made expansion that adds 27 new characters, 44 locations and over 10,000 lines of "
      "dialogue.";
  embed["image"] = fmt::format("{}/i/{}/{}", kEmbedHost, kPreviewToken, kPreviewPicture);
  embed["w"] = 1200;
  embed["h"] = 630;
  Value record = Value::object();
  record["id"] = text(kLinkMessage);
  record["channel"] = text(kGeneral);
  record["embeds"] = Value::array({std::move(embed)});
  return event_frame("message.embeds", std::move(record));
}

}  // namespace

Value event_frame(std::string_view name, Value record) {
  Value frame = Value::object();
  frame["c"] = 41;
  frame["t"] = std::string(name);
  frame["d"] = std::move(record);
  return frame;
}

Value message_event(std::string_view id, std::string_view author, std::string_view body,
                    std::uint64_t at) {
  const DemoPerson& who = person(author);
  Value record = Value::object();
  record["id"] = text(id);
  record["channel"] = text(kGeneral);
  record["author"] = text(author);
  record["name"] = text(who.name);
  if (who.avatar) record["avatar"] = text(*who.avatar);
  if (!body.empty()) record["text"] = text(body);
  record["at"] = at;
  return event_frame("message", std::move(record));
}

Value reaction_event(std::string_view message_id, std::string_view emoji, std::string_view user_id,
                     std::optional<std::string_view> parent) {
  Value record = Value::object();
  record["message"] = text(message_id);
  record["channel"] = text(kGeneral);
  if (parent) record["parent"] = text(*parent);
  record["emoji"] = text(emoji);
  record["user"] = text(user_id);
  record["name"] = text(person(user_id).name);
  record["on"] = true;
  return event_frame("reaction", std::move(record));
}

Value pin_event(std::string_view message_id, std::optional<std::string_view> parent,
                std::uint64_t pin_second) {
  Value record = Value::object();
  record["id"] = text(message_id);
  record["channel"] = text(kGeneral);
  if (parent) record["parent"] = text(*parent);
  record["pinned"] = pin_second * 1000000 + 4271;
  return event_frame("message.pin", std::move(record));
}

Frames message_events() {
  const std::uint64_t stress = count_switch(kStressSwitch);
  Frames frames;
  frames.reserve(stress + 74);
  for (std::uint64_t n = 0; n < stress; ++n)
    frames.push_back(stress_message(n, stress));

  for (std::uint64_t r = 0; r < kEvening.size(); ++r) {
    frames.push_back(message_event(numbered(r), kEvening[r].author, kEvening[r].text,
                                   1791831600004271 + r * 240000000));
  }

  for (std::uint64_t k = 0; k < kDay.size(); ++k) {
    const std::uint64_t at = 1791913800004271 + k * 45000000;
    if (k == 14) {
      frames.push_back(message_event(kThreadStart, kAna, kQuestion, 1791914412304271));
    } else if (k == 15) {
      Value quoting =
          message_event(kQuoting, kBo, "Topo! Levo o \"controle\" extra", 1791914431904271);
      Value reply = Value::object();
      reply["id"] = text(kThreadStart);
      reply["author"] = text(kAna);
      reply["name"] = "ana";
      reply["text"] = text(kQuestion);
      quoting["d"]["reply"] = std::move(reply);
      quoting["d"]["files"] = Value::array({setup_png(), config_zip()});
      frames.push_back(std::move(quoting));
      frames.push_back(thread_reply(kCaioReply, kCaio, "eu também", 1791914444004271));
      frames.push_back(thread_reply(numbered(900), kDani, "21h tá ótimo", 1791914450004271));
    } else if (k == 22) {
      frames.push_back(
          message_event(kLinkMessage, kDani, fmt::format("achei esse mod {}", kModLink), at));
    } else {
      frames.push_back(message_event(numbered(k + 100), kDay[k].author, kDay[k].text, at));
    }
  }

  frames.push_back(reaction_event(kThreadStart, ":fire:", kBo, std::nullopt));
  frames.push_back(reaction_event(kThreadStart, ":fire:", kDani, std::nullopt));
  frames.push_back(reaction_event(kThreadStart, "\U0001F44D", kCaio, std::nullopt));
  frames.push_back(reaction_event(kQuoting, ":joy:", kAna, std::nullopt));
  frames.push_back(reaction_event(kCaioReply, ":joy:", kDani, kThreadStart));
  frames.push_back(reaction_event(numbered(16), "\U0001F389", kAna, std::nullopt));

  frames.push_back(pin_event(numbered(11), std::nullopt, 1791913920));
  frames.push_back(pin_event(numbered(19), std::nullopt, 1791913980));
  frames.push_back(pin_event(numbered(24), std::nullopt, 1791914040));
  frames.push_back(pin_event(numbered(900), kThreadStart, 1791914500));

  Value edit = Value::object();
  edit["id"] = text(kQuoting);
  edit["channel"] = text(kGeneral);
  edit["text"] = "Topo! Levo o controle extra";
  edit["files"] = Value::array({setup_png()});
  edit["edited"] = std::uint64_t{1791914495204271};
  frames.push_back(event_frame("message.edit", std::move(edit)));

  frames.push_back(link_preview());
  return frames;
}

}  // namespace tivak::core::demo::seed
