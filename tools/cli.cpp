/*
 * Builds the builder's command line with CLI11. Each Add function registers one subcommand whose
 * options are bound to the fields of an options struct that RunBuilder owns. RunBuilder then
 * parses once and hands the filled struct to the Run function of the subcommand that was chosen.
 * The structs live on RunBuilder's stack for the whole run, because CLI11 writes into the bound
 * variables during parse. The help texts and footers are what users read, so they have to match
 * what the commands do.
 */
#include <CLI/CLI.hpp>

#include "tools/codepage.h"
#include "tools/commands.h"

namespace uninstall::builder {
namespace {

// The default of 1252 comes from CompileOptions; the help text here only states it.
void AddCompile(CLI::App& app, CompileOptions* options) {
  CLI::App* command = app.add_subcommand("compile", "write an uninstall script from a manifest");
  command->footer(
      "All 52 settings are written, with the counts and TotalSteps derived from the item lists "
      "and the action sections numbered as the uninstaller reads them. On an error, reported with "
      "the path to the bad value (such as registry[2].root), nothing is written and the exit "
      "status is 2.");
  // A positional option: the first bare argument after "compile" fills manifest. If it is missing,
  // parse throws a ParseError, which RunBuilder turns into status 2.
  command->add_option("manifest", options->manifest, "the JSON manifest")->required();
  command->add_option("-o,--output", options->output, "the script to write")->required();
  // The list of names is built at run time from CodepageChoices, so the help shows exactly the
  // names ParseCodepage takes. No check is attached here: the string reaches the command as typed.
  command->add_option("--codepage", options->codepage,
                      "ANSI code page of the systems the uninstaller runs on, which its texts "
                      "are converted to: " +
                          CodepageChoices() +
                          " (bytes as in the manifest); default 1252. A character the code page "
                          "lacks is an error.");
}

// PackOptions leaves codepage empty, so unlike compile this option has no default conversion.
void AddPack(CLI::App& app, PackOptions* options) {
  CLI::App* command = app.add_subcommand("pack", "append the trailer to a copy of the uninstaller");
  command->footer(
      "The trailer holds the banner bitmap, its 32-bit size (0 without a bitmap), the script path "
      "and its 16-bit length. Refused, with exit status 2 and nothing written: a path over 65535 "
      "bytes, a bitmap the uninstaller cannot decode, a trailer over 2 GiB, an output that is the "
      "input.");
  command->add_option("program", options->program, "the uninstaller (Uninstall.exe)")->required();
  command
      ->add_option("--script-path", options->scriptPath,
                   "where the installation puts the script, as the uninstaller will see it "
                   "(bytes in the target's ANSI code page; at most 65535)")
      ->required();
  // Optional: if it is left out, the field stays "" and no banner is packed.
  command->add_option("--bitmap", options->bitmap, "the header banner, a Windows BMP file");
  command->add_option("--codepage", options->codepage,
                      "convert the script path from UTF-8 to this code page, as compile does "
                      "with the texts: " +
                          CodepageChoices() + " (default: the bytes as given)");
  command->add_option("-o,--output", options->output, "the packed program to write")->required();
}

void AddPlan(CLI::App& app, PlanOptions* options) {
  CLI::App* command = app.add_subcommand("plan", "show what an uninstaller will do");
  command->footer(
      "Reads the trailer and the script with the uninstaller's own readers and runs its own "
      "removal over stand-ins of the system: phase by phase, every item, the exact log lines, the "
      "progress accounting, and warnings about probable mistakes. Exit status 0 without "
      "warnings, 1 with warnings, 2 on errors.");
  // Not required, so plan can also run on a script alone given with --script.
  command->add_option("program", options->program, "a packed uninstaller, to read its trailer");
  command->add_option("--script", options->script,
                      "the script to read here (default: the path in the trailer)");
  command->add_option("--installed-as", options->installedAs,
                      "the installed script's path, when not taken from the trailer");
  // add_flag sets the bool to true only when the flag appears; otherwise it keeps its false
  // default.
  command->add_flag("--json", options->json, "print the plan as JSON");
  command->add_flag("--lines-only", options->linesOnly,
                    "print only the log lines the run writes, one per line (warnings go to the "
                    "error output)");
  // Without this flag, folders are removed and logged only if the planned run would find them
  // empty.
  command->add_flag("--assume-installed", options->assumeInstalled,
                    "plan the run right after a clean installation: every full path the script "
                    "names exists, so emptied folders are removed and logged as well");
  command->add_option(
      "--codepage", options->codepage,
      "code page of the script's texts, for --json: " + CodepageChoices() + "; default 1252");
}

void AddBitmap(CLI::App& app, BitmapOptions* options) {
  CLI::App* command =
      app.add_subcommand("bitmap", "decode a BMP as the uninstaller does, into a PPM image");
  command->add_option("bitmap", options->input, "the BMP file")->required();
  command->add_option("-o,--output", options->output, "the PPM file to write")->required();
}

void AddIni(CLI::App& app, IniOptions* options) {
  CLI::App* command =
      app.add_subcommand("ini", "print a value as the uninstaller's ini reader sees it");
  command->add_option("file", options->file, "the ini file")->required();
  command->add_option("section", options->section, "the section")->required();
  command->add_option("key", options->key, "the key")->required();
  // The value is not checked against the three words here.
  command->add_option("--as", options->as,
                      "text (default), int (as an integer setting converts) or flag (on/off)");
}

void AddScan(CLI::App& app, ScanOptions* options) {
  CLI::App* command = app.add_subcommand("scan", "write a manifest from a staged installation");
  command->footer(
      "Lists every file of the staging folder as installed below --install-dir, in the order the "
      "run removes them (a folder's subfolders before its files), every folder deepest first "
      "with the install folder last, and every value of the registry exports given with --reg "
      "(REGEDIT4 or version 5.00, ANSI or UTF-16; a key without values gives no item). Texts "
      "are left as placeholders marked TODO. Symbolic links are listed as files and not "
      "followed. A name Windows cannot hold (a reserved name, a trailing dot or blank, a "
      "character outside the code page) is an error naming the file; nothing is written then "
      "and the exit status is 2.");
  command->add_option("staging", options->stagingDir, "the staged installation folder")->required();
  command
      ->add_option("--install-dir", options->installDir,
                   "where the staging folder is installed, such as C:\\Program Files\\App")
      ->required();
  command->add_option("--reg", options->regFiles, "a .reg export of the installation's values");
  command->add_option("--codepage", options->codepage,
                      "the code page every name must fit: " + CodepageChoices() + "; default 1252");
  command->add_option("-o,--output", options->output, "the manifest to write")->required();
}

void AddSchema(CLI::App& app, SchemaOptions* options) {
  CLI::App* command =
      app.add_subcommand("schema", "print the JSON Schema (draft 2020-12) of a manifest");
  command->footer(
      "For editors that complete and check JSON: name it in the manifest's \"$schema\" or in "
      "the editor's settings. Whatever the schema refuses, compile refuses too.");
  // Optional: if it is left out, output stays "" and the schema goes to the standard output.
  command->add_option("-o,--output", options->output, "write it to this file");
}

}  // namespace

// Returns kExitOk, kExitWarnings or kExitError. Help, version and parse errors are settled inside
// the catch, and every other status comes from the Run function of the chosen command.
int RunBuilder(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app("Builds uninstallers and shows what they will do.", "uninstall-builder");
  // A positive count asks CLI11 for exactly that many subcommands, so a successful parse always
  // leaves one chosen command.
  app.require_subcommand(1);
  // Asking for --version makes parse throw a ParseError whose exit code is 0, so it ends in the
  // catch below with kExitOk.
  app.set_version_flag("--version", std::string("uninstall-builder ") + UNINSTALL_VERSION);
  app.set_help_all_flag("--help-all", "Print the help of every command and exit");
  // The same command line everywhere: "/x" is a path (or a Unix path under Wine), not an option.
  app.allow_windows_style_options(false);
  CompileOptions compile;
  PackOptions pack;
  PlanOptions plan;
  BitmapOptions bitmap;
  IniOptions ini;
  ScanOptions scan;
  SchemaOptions schema;
  AddCompile(app, &compile);
  AddPack(app, &pack);
  AddPlan(app, &plan);
  AddBitmap(app, &bitmap);
  AddIni(app, &ini);
  AddScan(app, &scan);
  AddSchema(app, &schema);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& failure) {
    // app.exit prints help or version text to out and error messages to err. It returns 0 for help
    // and version requests and a nonzero code otherwise. Every nonzero code is folded into
    // kExitError, so the tool keeps its three statuses.
    const int status = app.exit(failure, out, err);
    return status == 0 ? kExitOk : kExitError;
  }
  // at(0) always finds an entry, because parse succeeded under require_subcommand(1).
  const std::string command = app.get_subcommands().at(0)->get_name();
  if (command == "compile") return RunCompile(compile, out, err);
  if (command == "pack") return RunPack(pack, out, err);
  if (command == "plan") return RunPlan(plan, out, err);
  if (command == "bitmap") return RunBitmap(bitmap, out, err);
  if (command == "scan") return RunScan(scan, out, err);
  if (command == "schema") return RunSchema(schema, out, err);
  // Once the other six names have been tested, "ini" is the only subcommand left, so it is the
  // fall-through case.
  return RunIni(ini, out, err);
}

}  // namespace uninstall::builder
