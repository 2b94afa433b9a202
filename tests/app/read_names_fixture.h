// The main window for the tables of tests over the names documents take
// when they are read from files: the document kinds with names, how a user
// makes one of each, the documents open of a kind, the copies of a project
// that hold a text, and a project's save and close without a box.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "factory/ui/FormSountories.h"
#include "foundation/Files/xmlescape.h"
#include "tests/app/every_kind_fixture.h"

class ReadNamesTest : public EveryKindTest {
 protected:
  // A kind of document with a name of its own.
  struct Kind {
    const char* word;  // of the names the program gives ("Music 1")
    std::uint8_t kind;
    const char* ext;  // of the file (a wave's: its shadow file) that holds the name
  };
  static const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"Wave", DocumentKindWave, "bqw"},       {"Music", DocumentKindMusic, "bqm"},
        {"Players", DocumentKindPlayerSet, "bqy"}, {"Table", DocumentKindTable, "bqt"},
        {"Factory", DocumentKindFactory, "bqf"},
    };
    return kinds;
  }
  static const Kind& KindOf(std::uint8_t kind) {
    for (const Kind& k : Kinds())
      if (k.kind == kind) return k;
    return Kinds().front();
  }

  ~ReadNamesTest() override {
    if (TFormFactories* window = TFormFactories::Instance()) window->ResetRuntime();
  }

  // A new document of the kind, as the user makes it (a wave: opened from a new file).
  TFileUnit* Make(std::uint8_t kind) {
    switch (kind) {
      case DocumentKindWave:
        form.OpenWaveFile(WriteWave("take" + std::to_string(++waves) + ".wav", 1, 100));
        return form.GetActiveUnitWave();
      case DocumentKindMusic: Trigger(act_FileNewMuz); return form.ActionSet->GetActiveUnitMuz();
      case DocumentKindPlayerSet: Trigger(act_FileNewPlay); return form.ActionSet->GetActiveUnitPlayers();
      case DocumentKindTable: Trigger(act_FileNewTab); return form.ActionSet->GetActiveUnitTable();
      case DocumentKindFactory:
        Trigger(act_FileNewFactory);
        return TFormFactories::Instance() != nullptr ? TFormFactories::Instance()->GetCurrentFactory() : nullptr;
      default: return nullptr;
    }
  }

  // The open documents of the kind in the order they were read.
  std::vector<TFileUnit*> OfKind(std::uint8_t kind) {
    std::vector<TFileUnit*> documents;
    for (TMDIChildBrumaphon* child : form.ActionSet->Registry().Children())
      if (child->Document != nullptr && child->Document->DocumentKind == kind) documents.push_back(child->Document);
    if (kind == DocumentKindFactory && TFormFactories::Instance() != nullptr)
      for (TUnitSountory* factory : TFormFactories::Instance()->GetFactories()) documents.push_back(factory);
    return documents;
  }

  // The project's copy (extension ext) that holds text; empty when none does.
  std::string CopyHolding(const std::string& copies, const std::string& ext, const std::string& text) {
    for (const auto& entry : std::filesystem::directory_iterator(copies)) {
      const std::string path = entry.path().string();
      if (entry.path().extension() == "." + ext && ReadFile(path).find(text) != std::string::npos) return path;
    }
    return std::string();
  }

  // The Name element of a document so named, as the writers write it.
  static std::string NameElement(const std::string& name) { return "<Name>" + EscapeXMLText(name) + "</Name>"; }

  // The file text with the line of the Name element that holds name made
  // one that holds stored instead, or left out where stored is null.
  static std::string WithName(std::string text, const std::string& name, const char* stored) {
    const std::size_t at = text.find(NameElement(name));
    if (at == std::string::npos) {
      ADD_FAILURE() << "no " << NameElement(name);
      return text;
    }
    const std::size_t line = text.rfind('\n', at) + 1;
    const std::size_t end = text.find('\n', at) + 1;
    const std::string indent = text.substr(line, at - line);
    text.replace(line, end - line, stored != nullptr ? indent + NameElement(stored) + "\r\n" : "");
    return text;
  }

  // Opens the project as the user does, the boxes shown before forgotten.
  void OpenProject(const std::string& project) {
    boxes.boxes.clear();
    Choose({project});
    Trigger(act_ProjectOpen);
    Spin(10);
  }

  // Saves and closes the project; no box, no question.
  void SaveAndClose() {
    Trigger(act_ProjectSave);
    Trigger(act_ProjectClose);
    Spin(10);
    EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
    EXPECT_TRUE(questions.questions.empty()) << questions.questions[0].text;
    EXPECT_EQ(Windows(), 0);
  }

  int waves = 0;
};
