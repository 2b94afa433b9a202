/*
 * Builds the grammars of the UnitWave element for three format versions and picks one by its
 * version text. The first use builds all three together, sharing items such as the version and the
 * draw flags; later uses get the same pointers. Only the newest grammar is written out as a file.
 */
#include "wave/UnitWaveDTD.h"

#include "document/DtdFiles.h"
#include "foundation/Files/dtditem.h"
#include "sound/EnvelopeDTD.h"
#include "wave/ViewWaveGroup.h"

namespace {

struct TUnitWaveGrammars {
  TDTDCompound* v80;
  TDTDCompound* v92;
  TDTDCompound* v100;
};

TDTDCompound* Flag(const char* name) { return new TDTDCompound(name, new TDTDEmpty()); }
TDTDContentText* Text(const char* name) { return new TDTDContentText(name, false); }

const TUnitWaveGrammars& Grammars() {
  // The static is initialised once, even when first calls coincide. Callers share the items and
  // must not delete them.
  static const TUnitWaveGrammars grammars = [] {
    BuildViewWaveGroupDTD();
    auto* version = Text("Version");
    // Writers leave out an empty name; a name of control characters reads as one.
    auto* name = new TDTDContentText("Name", true);
    // Either a Part with two positions or a Cursor with one.
    auto* valueDraw = new TDTDCompound(
        "ValueDraw", new TDTDChoice(new TDTDCompound("Part", new TDTDConcat(WavePosDTD(), WavePosDTD())),
                                    new TDTDCompound("Cursor", WavePosDTD())));
    auto* drawLinear = Flag("DrawLinear");
    auto* drawParabola = Flag("DrawParabola");
    auto* waveValue = Text("WaveValue");
    auto* drawLength = Text("DrawLength");
    auto* userDrawOld = new TDTDCompound(
        "UserDraw",
        ConcatOfDTDItems(new TDTDChoice(drawLinear, drawParabola),
                         new TDTDRepeatMin0(new TDTDCompound("DrawPoint", new TDTDConcat(PositionDTD(), waveValue))),
                         drawLength));
    // Unlike the older form, this one offers DrawBendingPoint and requires three more fields in
    // each DrawPoint, so the two cannot stand in for each other.
    auto* userDraw = new TDTDCompound(
        "UserDraw",
        ConcatOfDTDItems(new TDTDChoice(new TDTDChoice(drawLinear, drawParabola), Flag("DrawBendingPoint")),
                         new TDTDRepeatMin0(new TDTDCompound(
                             "DrawPoint", ConcatOfDTDItems(PositionDTD(), waveValue, Text("RC"),
                                                           Text("AnchorLengthLeft"), Text("AnchorLengthRight")))),
                         drawLength));
    auto* emptyWave = new TDTDCompound("EmptyWave", ConcatOfDTDItems(new TDTDChoice(Flag("Mono"), Flag("Stereo")),
                                                                     Text("SampleFreq"), Text("BytesPerSample")));
    // The two older grammars differ only in the view state number; neither accepts a Name or an
    // envelope.
    auto older = [&](int viewState) {
      return new TDTDCompound("UnitWave", ConcatOfDTDItems(version, new TDTDChoice(valueDraw, userDrawOld),
                                                           ViewWaveGroupDTD(viewState), new TDTDOptional(emptyWave)));
    };
    TUnitWaveGrammars g;
    g.v80 = older(1);
    g.v92 = older(2);
    g.v100 = new TDTDCompound("UnitWave",
                              ConcatOfDTDItems(version, new TDTDOptional(name), new TDTDChoice(valueDraw, userDraw),
                                               EnvelopeDTD(), ViewWaveGroupDTD(3), new TDTDOptional(emptyWave)));
    return g;
  }();
  return grammars;
}

}  // namespace

void BuildUnitWaveDTDs() { WriteDtdFile("UnitWave100.dtd", Grammars().v100); }

TDTDCompound* UnitWaveDTDOfVersion(const std::string& version) {
  // The text must match exactly: "8.0" and "9.2" get their own grammars, while any other, such as
  // "9.0", gets the newest.
  if (version == "8.0") return Grammars().v80;
  if (version == "9.2") return Grammars().v92;
  return Grammars().v100;
}
