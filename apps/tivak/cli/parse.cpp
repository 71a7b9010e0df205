#include "tivak/cli/parse.hpp"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <fmt/format.h>

#include "tivak/cli/definition.hpp"
#include "tivak/cli/value_checks.hpp"

namespace tivak::app::cli {
namespace {

constexpr int kUsageError = 2;

// A usage error, refused value or bad use of a command.
struct Refusal {
  std::string message;
  const CLI::App* where = nullptr;  // whose usage line to show
};

// Where a value came from: the command line, its environment variable, or nowhere.
struct Taken {
  std::optional<std::string> value;
  bool from_env = false;
};

Taken take(const Arg& arg) {
  if (arg.option != nullptr && arg.option->count() > 0) {
    return {arg.value, false};
  }
  if (arg.env != nullptr) {
    // An empty variable counts as unset.
    if (const char* value = std::getenv(arg.env); value != nullptr && *value != '\0') {
      return {std::string(value), true};
    }
  }
  return {};
}

std::string refused(const Arg& arg, std::string_view value, std::string_view why) {
  return fmt::format("invalid value '{}' for '{}': {}", value, arg.shown, why);
}

std::expected<std::optional<std::string>, std::string> text(const Arg& arg) {
  Taken taken = take(arg);
  if (taken.value && !is_valid_utf8(*taken.value)) {
    return std::unexpected(std::string("invalid UTF-8 was detected in one or more arguments"));
  }
  return std::move(taken.value);
}

std::expected<std::optional<std::filesystem::path>, std::string> path(const Arg& arg) {
  Taken taken = take(arg);
  if (!taken.value) return std::nullopt;
  if (taken.value->empty()) {
    return std::unexpected(
        fmt::format("a value is required for '{}' but none was supplied", arg.shown));
  }
  return std::filesystem::path(*taken.value);
}

// The latest of a global option's slots that was given, else its fall-back.
const Arg& latest(const std::vector<std::unique_ptr<Arg>>& slots) {
  const Arg* chosen = slots.front().get();
  for (const auto& slot : slots) {
    if (slot->option->count() > 0) chosen = slot.get();
  }
  return *chosen;
}

std::expected<bool, std::string> flag(const Arg& arg) {
  if (arg.option->count() > 0) return true;  // a flag on the command line is on
  Taken taken = take(arg);
  if (!taken.value) return false;
  if (*taken.value == "true") return true;
  if (*taken.value == "false") return false;
  return std::unexpected(refused(arg, *taken.value, "give true or false"));
}

std::expected<std::string, std::string> device_spec(const Arg& arg, std::string fallback) {
  auto value = text(arg);
  if (!value) return std::unexpected(value.error());
  std::string spec = value->value_or(std::move(fallback));
  if (auto checked = check_device_spec(spec); !checked) {
    return std::unexpected(refused(arg, spec, checked.error()));
  }
  return spec;
}

#define TAKE_OR_REFUSE(target, expr)                                               \
  do {                                                                             \
    auto taken_value = (expr);                                                     \
    if (!taken_value) return std::unexpected(Refusal{taken_value.error(), where}); \
    target = std::move(*taken_value);                                              \
  } while (false)

std::expected<HeadlessArgs, Refusal> headless_args(const Definition& d) {
  const CLI::App* where = d.headless;
  HeadlessArgs args;
  TAKE_OR_REFUSE(args.token, text(d.token));
  TAKE_OR_REFUSE(args.email, text(d.email));
  std::optional<std::string> password_env;
  TAKE_OR_REFUSE(password_env, text(d.password_env));
  if (password_env) args.password_env = std::move(*password_env);
  TAKE_OR_REFUSE(args.user_id, text(d.user_id));
  TAKE_OR_REFUSE(args.demo, flag(d.demo));
  TAKE_OR_REFUSE(args.mic, device_spec(d.mic_spec, "silence"));
  TAKE_OR_REFUSE(args.speaker, device_spec(d.speaker, "null"));
  TAKE_OR_REFUSE(args.script, path(d.script));
  TAKE_OR_REFUSE(args.data_dir, path(d.data_dir));
  return args;
}

std::expected<MicCommand, Refusal> mic_command(const Definition& d) {
  if (d.run->parsed()) {
    const CLI::App* where = d.run;
    Run run;
    std::optional<std::filesystem::path> value;
    TAKE_OR_REFUSE(value, path(d.input));
    run.input = value.value_or(std::filesystem::path());
    TAKE_OR_REFUSE(value, path(d.output));
    run.output = value.value_or(std::filesystem::path());
    TAKE_OR_REFUSE(run.far, path(d.far));
    return run;
  }
  const CLI::App* where = d.corpus;
  Corpus corpus;
  std::optional<std::filesystem::path> dir;
  TAKE_OR_REFUSE(dir, path(d.dir));
  corpus.dir = dir.value_or(std::filesystem::path());
  if (d.level.option->count() > 0) {
    auto level = parse_number(d.level.value);
    if (!level)
      return std::unexpected(Refusal{refused(d.level, d.level.value, level.error()), where});
    corpus.level = *level;
  }
  for (const auto& kind : d.kind.values) {
    if (!is_valid_utf8(kind)) {
      return std::unexpected(Refusal{"invalid UTF-8 was detected in one or more arguments", where});
    }
  }
  corpus.kind = d.kind.values;
  return corpus;
}

std::expected<Cli, Refusal> extract(const Definition& d) {
  const CLI::App* where = &d.root;
  Cli cli;
  std::optional<std::string> api;
  TAKE_OR_REFUSE(api, text(latest(d.api)));
  if (api) cli.api = std::move(*api);
  TAKE_OR_REFUSE(cli.log, text(latest(d.log)));
  TAKE_OR_REFUSE(cli.link, text(d.link));
  if (cli.link) {
    if (auto checked = parse_link(*cli.link); !checked) {
      return std::unexpected(Refusal{refused(d.link, *cli.link, checked.error()), where});
    }
  }

  if (d.headless->parsed()) {
    auto args = headless_args(d);
    if (!args) return std::unexpected(args.error());
    cli.subcommand = std::move(*args);
  } else if (d.mic->parsed()) {
    auto command = mic_command(d);
    if (!command) return std::unexpected(command.error());
    cli.subcommand = std::move(*command);
  } else if (d.demo_cmd->parsed()) {
    where = d.demo_cmd;
    Demo demo;
    TAKE_OR_REFUSE(demo.route, text(d.route));
    cli.subcommand = std::move(demo);
  } else if (d.devices->parsed()) {
    cli.subcommand = Devices{d.json.option->count() > 0, d.camera_check.option->count() > 0};
  } else if (d.install->parsed()) {
    cli.subcommand = Install{};
  } else if (d.uninstall->parsed()) {
    cli.subcommand = Uninstall{};
  }
  return cli;
}

#undef TAKE_OR_REFUSE

// The command whose usage an error shows: the deepest one that was met.
const CLI::App* deepest(const CLI::App* app) {
  for (;;) {
    const auto chosen = app->get_subcommands();
    if (chosen.empty()) return app;
    app = chosen.front();
  }
}

// The command's full name: "tivak mic run".
std::string full_name(const CLI::App* app) {
  std::string name = app->get_name();
  for (const CLI::App* parent = app->get_parent(); parent != nullptr;
       parent = parent->get_parent()) {
    name = parent->get_name() + " " + name;
  }
  return name;
}

std::string help_of(const Definition& d, const CLI::App* app) {
  return d.formatter->make_help(app, full_name(app), CLI::AppFormatMode::Normal);
}

ParseExit usage_error(const Definition& d, const CLI::App* where, std::string_view message) {
  return {kUsageError, "",
          fmt::format("error: {}\n\n{}\nFor more information, try '--help'.\n", message,
                      d.formatter->make_usage(where, full_name(where)))};
}

std::string program_name(std::span<const std::string> args) {
  if (args.empty()) return "tivak";
  std::string name = std::filesystem::path(args.front()).filename().string();
  if (name.empty() || !is_valid_utf8(name)) return "tivak";
  return name;
}

}  // namespace

std::expected<Cli, ParseExit> parse_args(std::span<const std::string> args,
                                         std::string_view version) {
  auto d = build(program_name(args), std::string(version));
  // The parser takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  if (!reversed.empty()) reversed.pop_back();
  try {
    d->root.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return std::unexpected(ParseExit{0, help_of(*d, deepest(&d->root)), ""});
  } catch (const CLI::CallForVersion& e) {
    return std::unexpected(ParseExit{0, fmt::format("{}\n", e.what()), ""});
  } catch (const CLI::ParseError& e) {
    return std::unexpected(usage_error(*d, deepest(&d->root), e.what()));
  }

  if (d->help->parsed()) {
    const CLI::App* target = &d->root;
    for (const auto& name : d->help_path) {
      const CLI::App* next = nullptr;
      for (const CLI::App* sub : target->get_subcommands([](const CLI::App*) { return true; })) {
        if (sub->get_name() == name && sub != d->help) next = sub;
      }
      if (next == nullptr) {
        return std::unexpected(
            usage_error(*d, d->help, fmt::format("unrecognized subcommand '{}'", name)));
      }
      target = next;
    }
    return std::unexpected(ParseExit{0, help_of(*d, target), ""});
  }

  if (d->mic->parsed() && !d->run->parsed() && !d->corpus->parsed()) {
    if (d->mic_args_left.value_or(0) == 0) {
      return std::unexpected(ParseExit{kUsageError, "", help_of(*d, d->mic)});
    }
    return std::unexpected(
        usage_error(*d, d->mic, "a subcommand is required but one was not provided"));
  }

  auto cli = extract(*d);
  if (!cli) return std::unexpected(usage_error(*d, cli.error().where, cli.error().message));
  return std::move(*cli);
}

Cli parse(std::span<const std::string> args, std::string_view version) {
  auto parsed = parse_args(args, version);
  if (parsed) return std::move(*parsed);
  std::fputs(parsed.error().out.c_str(), stdout);
  std::fputs(parsed.error().err.c_str(), stderr);
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(parsed.error().code);
}

}  // namespace tivak::app::cli
