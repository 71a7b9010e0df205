#include "tivak/cli/definition.hpp"

#include <fmt/format.h>

namespace tivak::app::cli {
namespace {

// The mode label of the corpus bench's scores file.
constexpr const char* kCorpusMode = "chain";

void add_value(CLI::App& app, Arg& arg, const std::string& name, const std::string& value_name,
               const std::string& help, const char* env = nullptr) {
  arg.option = app.add_option(name, arg.value, help)->type_name(value_name);
  arg.env = env;
  arg.shown = fmt::format("{} <{}>", name, value_name);
}

void add_flag(CLI::App& app, Arg& arg, const std::string& name, const std::string& help,
              const char* env = nullptr) {
  arg.option = app.add_flag(name, help)->disable_flag_override();
  arg.env = env;
  arg.shown = name;
}

void add_positional(CLI::App& app, Arg& arg, const std::string& name, bool required) {
  arg.option = app.add_option(name, arg.value)->type_name("");
  if (required) arg.option->required();
  arg.shown = required ? fmt::format("<{}>", name) : fmt::format("[{}]", name);
}

// --api and --log are accepted on every command, before or after its name.
void add_globals(Definition& d, CLI::App& app) {
  auto& api = *d.api.emplace_back(std::make_unique<Arg>());
  add_value(app, api, "--api", "API",
            "The server: production, local (:5231), harness (:5339) or a URL", "TIVAK_API");
  api.option->default_str("production");
  auto& log = *d.log.emplace_back(std::make_unique<Arg>());
  add_value(app, log, "--log", "LOG",
            fmt::format("Log filter, as {} takes it (warn, info, tivak_core=debug). Logs go to "
                        "stderr; the window started without it writes warnings and each join's "
                        "timings to tivak.log beside its settings",
                        kLogEnv),
            kLogEnv);
  for (Arg* arg : {&api, &log})
    d.formatter->set_env(arg->option, arg->env);
}

void note_env(Definition& d, const Arg& arg) {
  if (arg.env != nullptr) d.formatter->set_env(arg.option, arg.env);
}

CLI::App* add_command(Definition& d, CLI::App& parent, const std::string& name,
                      const std::string& about) {
  CLI::App* sub = parent.add_subcommand(name, about);
  sub->formatter(d.formatter);
  add_globals(d, *sub);
  return sub;
}

}  // namespace

Definition::Definition(std::string program)
    : root("Tivak: voice, video and chat. With no command it opens the window.",
           std::move(program)) {}

void add_headless_args(Definition& d, CLI::App& headless) {
  add_value(headless, d.token, "--token", "TOKEN", "Sign in with an access token", "TIVAK_TOKEN");
  add_value(headless, d.email, "--email", "EMAIL",
            "Sign in with an email; the password comes from the variable --password-env names",
            "TIVAK_EMAIL");
  add_value(headless, d.password_env, "--password-env", "PASSWORD_ENV",
            "The name of the environment variable that holds the password", "TIVAK_PASSWORD_ENV");
  d.password_env.option->default_str("TIVAK_PASSWORD");
  add_value(headless, d.user_id, "--user-id", "USER_ID",
            "The user's id, when the token does not carry it", "TIVAK_USER_ID");
  add_flag(headless, d.demo, "--demo", "Run on a made-up world with no server", "TIVAK_DEMO");
  add_value(headless, d.mic_spec, "--mic", "MIC",
            "The mic: silence, tone:<hz>, a WAV path, device:<name>", "TIVAK_MIC");
  d.mic_spec.option->default_str("silence");
  add_value(headless, d.speaker, "--speaker", "SPEAKER",
            "The speaker: null, a WAV path to record into, device:<name>", "TIVAK_SPEAKER");
  d.speaker.option->default_str("null");
  add_value(headless, d.script, "--script", "SCRIPT",
            "A JSON file with a list of commands; run in order, exit 1 at the first failure",
            "TIVAK_SCRIPT");
  add_value(headless, d.data_dir, "--data-dir", "DATA_DIR",
            "Where settings and the session live; by default a folder made for the run and "
            "removed after",
            "TIVAK_DATA_DIR");
  for (const Arg* arg : {&d.token, &d.email, &d.password_env, &d.user_id, &d.demo, &d.mic_spec,
                         &d.speaker, &d.script, &d.data_dir}) {
    note_env(d, *arg);
  }
  d.formatter->set_secret("TIVAK_TOKEN");
}

void add_subcommands(Definition& d) {
  d.headless =
      add_command(d, d.root, "headless", "Run the client with no window: JSON lines in and out");
  add_headless_args(d, *d.headless);

  d.mic = add_command(d, d.root, "mic", "The mic chain over files");
  d.mic->require_subcommand(0, 1);
  d.mic->preparse_callback([&d](std::size_t left) { d.mic_args_left = left; });
  d.run = add_command(d, *d.mic, "run",
                      "One WAV through the chain into another; prints the report as JSON");
  add_positional(*d.run, d.input, "INPUT", true);
  add_positional(*d.run, d.output, "OUTPUT", true);
  add_value(*d.run, d.far, "--far", "FAR",
            "What the speaker played, for the echo canceller; without it the canceller is off");
  d.corpus = add_command(
      d, *d.mic, "corpus",
      fmt::format("Score every clip of a corpus folder and write out/scores-{}.json beside it",
                  kCorpusMode));
  add_positional(*d.corpus, d.dir, "DIR", true);
  add_value(*d.corpus, d.level, "--level", "LEVEL", "Active frames are set to this level, dBFS");
  d.level.option->default_str("-24");
  d.kind.option =
      d.corpus->add_option("--kind", d.kind.values, "Only this kind or class; repeat for more")
          ->type_name("KIND")
          ->type_size(1)
          ->expected(1)
          ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  d.kind.shown = "--kind <KIND>";

  d.demo_cmd = add_command(
      d, d.root, "demo",
      "Open the window on a made-up world, at a route; TIVAK_SHOT=out.png saves a shot instead");
  add_value(*d.demo_cmd, d.route, "--route", "ROUTE",
            "home, friends, call, settings[:tab], dm:<who>, or <server name or id>[/<channel>]",
            "TIVAK_ROUTE");
  note_env(d, d.route);

  d.devices = add_command(d, d.root, "devices", "List audio inputs and outputs");
  add_flag(*d.devices, d.json, "--json", "One JSON object instead of text");
  add_flag(*d.devices, d.camera_check, "--camera-check",
           "List the cameras too, open the first for two seconds and say what it gave. It lights "
           "the camera, and asks for it where the OS wants it asked");

  d.install = add_command(d, d.root, "install",
                          "Install this exe for the current Windows user and start it");
  d.uninstall =
      add_command(d, d.root, "uninstall", "Remove the install. Your settings and session stay");

  d.help = d.root.add_subcommand("help", "Print this message or the help of the given command(s)");
  d.help->formatter(d.formatter);
  d.help->add_option("COMMAND", d.help_path)->type_name("");
}

std::unique_ptr<Definition> build(const std::string& program, const std::string& version) {
  auto d = std::make_unique<Definition>(program);
  CLI::App& root = d->root;
  root.formatter(d->formatter);
  root.set_version_flag("-V,--version", fmt::format("tivak {}", version), "Print version");
  root.set_help_flag("-h,--help", "Print help");
  root.require_subcommand(0, 1);
  add_globals(*d, root);
  add_positional(root, d->link, "LINK", false);
  d->link.option->description(
      "A tivak:// link to open: Windows passes one when a link opens the app");
  d->link.option->group("");  // hidden from help and usage
  add_subcommands(*d);
  return d;
}

}  // namespace tivak::app::cli
