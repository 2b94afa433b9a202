// A new builtin node of every action and a new factory of every role, with
// the groups their templates offer, written out as text and compared with
// the dump kept beside the tests, which was checked once by hand, entry by
// entry. A difference is written to the build folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "factory/Templsnt.h"
#include "factory/sntNodeBuiltin.h"
#include "factory/unitSnt.h"
#include "foundation/quoted.h"
#include "tests/support/builtin_templates.h"

namespace {

// Heights are compared at four fixed decimals, so noise in the last bits of a division does not
// count as a difference. A height of 1.0 / 76, for example, is written as 0.0132.
std::string Fixed(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", x);
  return text;
}

// Weights and default values keep up to ten significant digits without trailing zeros: 1000 stays
// "1000" and 0.5 stays "0.5".
std::string Number(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", x);
  return text;
}

// A kind without a name is still written, as its number, so it cannot vanish from the dump.
std::string Kind(int kind) {
  const std::string name = ExtValueKindName(kind);
  return name.empty() ? "kind " + std::to_string(kind) : name;
}

std::string TypeText(int kind, int domain) { return Kind(kind) + ", " + DomainName(domain); }

// The comma belongs to the flag, so flags can be chained with << and an unset one leaves no gap in
// the line.
std::string Flag(bool set, const char* name) { return set ? std::string(", ") + name : std::string(); }

// The full form is used for roles only; nodes pass false and get the shorter member lines. Any
// change to a separator or to the order of the parts changes every line of that sort and needs a
// new golden file.
void DumpGroupUses(std::ostream& out, const char* side, const TTemplateGroupUseList& uses, bool full) {
  for (const auto& use : uses) {
    int columnType = 0;
    // columnType means something only when the call returns true, which is why the text below
    // reads it behind perColumn.
    const bool perColumn = use->GetTableColumnGroup(columnType);
    out << "  " << side << " group " << Quoted(use->GetName()) << " weight " << Number(use->GetWeight()) << " min "
        << use->GetMinCount() << " max " << use->GetMaxCount()
        << (perColumn ? " per column of " + Kind(columnType) : std::string()) << "\n";
    for (const auto& m : use->GetGroup().GetMembers()) {
      out << "    member " << Quoted(m->Name) << " " << TypeText(m->ValueType, m->ValueDomain) << ", at "
          << Fixed(m->Position.GetValue()) << Flag(m->Mandatory, "mandatory");
      if (full) {
        out << Flag(m->Required, "required") << Flag(m->CanChangeWaveSubtype, "any wave") << Flag(m->IsPublic, "public")
            << (m->WaveRefName.empty() ? "" : ", window " + Quoted(m->WaveRefName)) << ": " << Quoted(m->Description);
      }
      out << "\n";
    }
  }
}

// The action must have a template, because the lookup is used without a null check. The node is
// given the address of the factory, so the factory is declared first and destroyed last.
void DumpNode(std::ostream& out, int action) {
  TUnitSountory factory("F", "");
  TSountoryNodeBuiltin node("n", static_cast<std::uint8_t>(action), &factory, {20, 20, 120, 80}, true);
  const TTemplateSountoryNode* tmpl = FindTemplateSountoryNode(action);
  out << "Action " << action << " " << Quoted(tmpl->Name) << "\n";
  DumpGroupUses(out, "input", tmpl->GetInputGroupUses(), false);
  DumpGroupUses(out, "output", tmpl->GetOutputGroupUses(), false);
  for (const TSountoryNodeInput* in = node.FirstInput(); in != nullptr; in = in->GetNext()) {
    out << "  in  " << Quoted(in->GetName()) << " " << TypeText(in->GetValueDomType(), in->GetValueDomain()) << ", at "
        << Fixed(in->GetHeight()) << (in->IsMandatory() ? ", mandatory" : ", optional");
    const TSountoryValue& value = in->GetValue();
    // Only an input that already holds a value gets the "holds" part, so a default that appears or
    // disappears shows up as a difference.
    if (!value.IsEmpty()) {
      out << ", holds " << Number(value.Number()) << " " << Kind(value.GetValueKind()) << " "
          << UnitXMLName(value.GetUnit());
    }
    out << "\n";
  }
  for (const TSountoryNodeOutput* o = node.FirstOutput(); o != nullptr; o = o->GetNext()) {
    out << "  out " << Quoted(o->GetName()) << " " << TypeText(o->GetValueDomType(), o->GetValueDomain()) << ", at "
        << Fixed(o->GetHeight()) << (o->IsMandatory() ? ", mandatory" : ", optional") << "\n";
  }
}

// The role doubles as the index into SntRoleCaptions, so it must lie within that table.
void DumpFactory(std::ostream& out, const TTemplateSountory& tmpl) {
  TUnitSountory factory("F", "");
  factory.InitRole(static_cast<sntRoleKind>(tmpl.GetRole()));
  out << "Role " << tmpl.GetRole() << " " << Quoted(SntRoleCaptions[tmpl.GetRole()]) << ": "
      << Quoted(factory.GetDescription()) << "\n";
  DumpGroupUses(out, "input", tmpl.GetInputGroupUses(), true);
  DumpGroupUses(out, "output", tmpl.GetOutputGroupUses(), true);
  // Everything but the required flag is read from the entry that was really built. That flag comes
  // from the template's fixed entry, and a null t, when no fixed entry has the name, simply counts
  // as not required.
  const auto entry = [&](const char* side, const TSountoryInputOutput& e, const TTemplateSountoryInOut* t,
                         const std::string& window) {
    out << "  " << side << " " << Quoted(e.GetName()) << " " << TypeText(e.GetValueDomType(), e.GetValueDomain())
        << ", at " << Fixed(e.GetHeight()) << Flag(e.IsMandatory(), "mandatory")
        << Flag(t != nullptr && t->Required, "required") << Flag(e.CanChangeWaveSubtype, "any wave")
        << Flag(e.IsPublic, "public") << (window.empty() ? "" : ", window " + Quoted(window)) << ": "
        << Quoted(e.GetDescription()) << "\n";
  };
  for (const TSountoryInput* in = factory.FirstInput(); in != nullptr; in = in->GetNext()) {
    entry("in ", *in, tmpl.FindFixedInput(in->GetName()), "");
  }
  for (const TSountoryOutput* o = factory.FirstOutput(); o != nullptr; o = o->GetNext()) {
    entry("out", *o, tmpl.FindFixedOutput(o->GetName()), o->GetWaveRefName());
  }
}

std::string Dump() {
  std::ostringstream out;
  out << "Role templates from the head:";
  // The list order is written on its own line and also decides the order of the factories below,
  // so registering roles in another order changes the dump.
  for (const TTemplateSountory* tmpl : TemplatesSountoryInListOrder()) out << " " << tmpl->GetRole();
  out << "\n";
  for (const TTemplateSountory* tmpl : TemplatesSountoryInListOrder()) DumpFactory(out, *tmpl);
  for (int action = 0; action < BuiltinActionCount; ++action) DumpNode(out, action);
  return out.str();
}

}  // namespace

TEST(TemplateDump, NewNodesAndFactoriesAreAsTheGoldenDumpSays) {
  // The templates must be installed before Dump, which looks up each action and walks the role
  // list.
  InstallBuiltinTemplates();
  const std::string actual = Dump();
  // Both files are opened as binary, so line ends are not translated and the comparison is byte
  // for byte. If the golden file cannot be opened, the expected text stays empty and the test
  // fails, since the dump is never empty.
  std::ifstream file(BRUMAPHON_TEST_DATA "/builtin_templates.txt", std::ios::binary);
  std::stringstream expected;
  expected << file.rdbuf();
  if (actual != expected.str()) {
    const std::string written = BRUMAPHON_BINARY_DIR "/builtin_templates.actual.txt";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the failure message names it.
    std::ofstream(written, std::ios::binary) << actual;
    ADD_FAILURE() << "the dump differs; it was written to " << written;
  }
}
