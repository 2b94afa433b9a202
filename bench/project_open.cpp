// Opening a project of 10, 100, 1,000 and 3,000 music documents in the main
// window, each window at the place and size the project stored for it (in
// steps down and right, as new windows stand when the project is saved):
// from OpenProject to the end of the open, the documents closed again
// between the runs.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/Main.h"
#include "bench/check_run.h"
#include "bench/main_form_bench.h"
#include "document/Pref.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmlwriter.h"
#include "music/unitmuz.h"
#include "platform/messagebox.h"
#include "project/ProjectManager.h"

namespace {

namespace fs = std::filesystem;

fs::path& Folder() {
  static fs::path folder = fs::temp_directory_path() / ("brumaphon_bench_project_open_" + std::to_string(::getpid()));
  return folder;
}

TXMLStringElement* Integer(const char* name, int value) {
  return new TXMLStringElement(name, std::to_string(value));
}

void AddPlace(TXMLComplexElement* parent, int left, int top, int width, int height) {
  parent->Add(Integer("Left", left));
  parent->Add(Integer("Top", top));
  parent->Add(Integer("Width", width));
  parent->Add(Integer("Height", height));
  parent->Add(new TXMLComplexElement("Normal"));
}

// The project of n music documents, each its own file of a new music
// document, written once per n.
std::string ProjectOf(int n) {
  static std::map<int, std::string> written;
  if (auto found = written.find(n); found != written.end()) return found->second;
  const fs::path folder = Folder() / std::to_string(n);
  fs::create_directories(folder);
  const std::string music = (folder / "music0.bqm").string();
  TPrefMusic pref;
  TUnitMuz made("", music, &pref);
  made.InitNew();
  if (!made.SaveToFile(music)) std::fprintf(stderr, "the music file was not written\n");
  auto project = std::make_unique<TXMLComplexElement>("Project");
  project->Add(new TXMLStringElement("Version", "10.0"));
  auto* frame = new TXMLComplexElement("Frame");
  AddPlace(frame, 0, 0, 1280, 800);
  project->Add(frame);
  project->Add(new TXMLComplexElement("ModelessDialogs"));
  for (int i = 0; i < n; ++i) {
    const std::string file = (folder / ("music" + std::to_string(i) + ".bqm")).string();
    if (i > 0) fs::copy_file(music, file, fs::copy_options::overwrite_existing);
    auto* window = new TXMLComplexElement("Window");
    auto* kind = new TXMLComplexElement("Music");
    kind->Add(new TXMLStringElement("File", file));
    window->Add(kind);
    const int step = 24 * (i % 12);
    AddPlace(window, step, step, 600, 400);
    project->Add(window);
  }
  const std::string file = (folder / "project.bqp").string();
  std::ofstream(file, std::ios::binary) << XMLFileText(project.get(), xmlSuffixProject);
  written[n] = file;
  return file;
}

void BM_OpenProjectOfMusicDocuments(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string file = ProjectOf(n);
  for (auto _ : state) {
    MainForm->OpenProject(file);
    state.PauseTiming();
    const int open = static_cast<int>(MainForm->MdiArea->subWindowList().size());
    if (open != n) state.SkipWithError(("the project opened " + std::to_string(open) + " windows").c_str());
    MainForm->ProjectCloseExecute();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenProjectOfMusicDocuments)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Arg(10)
    ->Arg(MeasuredOr(100, 20))
    ->Arg(MeasuredOr(1000, 30))
    ->Arg(MeasuredOr(3000, 40));

}  // namespace

int main(int argc, char** argv) {
  const int result = RunMainFormBenchmarks(argc, argv);
  std::error_code error;
  fs::remove_all(Folder(), error);
  return result;
}
