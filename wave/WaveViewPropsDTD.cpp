// The two grammars of the "ViewWave" element: the current model and the
// model of files of versions 8.0 and 9.2 (one grid, no slope settings). Both
// share their common elements, DrawEnvelope among them.
#include "document/DtdFiles.h"
#include "foundation/Files/dtditem.h"
#include "wave/WaveViewProps.h"

namespace {

// The two grammars share the item objects they have in common, so changing such an item changes
// both models.
struct TViewWaveGrammars {
  TDTDCompound* current;
  TDTDCompound* old;
};

TDTDCompound* Flag(const char* name) { return new TDTDCompound(name, new TDTDEmpty()); }
TDTDContentText* Text(const char* name) { return new TDTDContentText(name, false); }
TDTDItem* Choice(TDTDItem* a, TDTDItem* b) { return new TDTDChoice(a, b); }
TDTDItem* Optional(TDTDItem* item) { return new TDTDOptional(item); }

// The lambda runs once, at the first call, and builds both grammars together; every later call
// returns the same two pointers.
const TViewWaveGrammars& Grammars() {
  static const TViewWaveGrammars grammars = [] {
    TDTDItem* drawKind = Choice(Flag("DrawLines"), Flag("DrawPixels"));
    // The order of alternatives here is not the numbering of the members: DistRandom comes first
    // although DrawDist holds 1 for random, so an index into this choice must not be stored as the
    // member.
    TDTDItem* distKind = Choice(Flag("DistRandom"), Flag("DistPeriod"));
    TDTDContentText* valuesPerPixel = Text("ValuesPerPixel");
    TDTDContentText* cursorColor = Text("CursorColor");
    TDTDContentText* strength = Text("Strength");
    TDTDContentText* singleColor = Text("SingleColor");
    TDTDContentText* backgroundColor = Text("BackgroundColor");
    TDTDContentText* leftColor = Text("LeftColor");
    TDTDContentText* rightColor = Text("RightColor");
    // Choice takes two items, so three alternatives need one choice nested in another.
    TDTDItem* front = Choice(Choice(Flag("FrontLeft"), Flag("FrontRight")), Flag("FrontNone"));
    TDTDItem* single = Choice(Flag("DrawSingle"), Flag("DrawJoined"));
    // The reference wave's name may be empty; its strength is the same
    // element as the strength of points.
    auto* drawEnvelope =
        new TDTDCompound("DrawEnvelope", new TDTDConcat(new TDTDContentText("EnvelopeName", true), strength));
    // A flag is on by being present, hence optional; both colours are required even when their
    // line or grid is off.
    auto* userDraw =
        new TDTDCompound("UserDraw", ConcatOfDTDItems(Optional(Flag("SlopeLine")), Text("SlopeLineColor"),
                                                      Optional(Flag("SlopeGrid")), Text("SlopeGridColor"),
                                                      Optional(Flag("SlopeNodes")), Optional(Flag("SlopeAnchors"))));
    TViewWaveGrammars g;
    // The items are listed in the order in which the elements must stand. UserDraw is required,
    // while DrawEnvelope may be missing.
    g.current = new TDTDCompound(
        "ViewWave", ConcatOfDTDItems(drawKind, distKind, valuesPerPixel, Optional(Flag("UseGridHorLines")),
                                     Optional(Flag("UseGridVertLines")), Text("GridHorLinesColor"),
                                     Text("GridVertLinesColor"), cursorColor, strength, singleColor, backgroundColor,
                                     leftColor, rightColor, front, single, Optional(drawEnvelope), userDraw));
    // The root has the same name as in the current model, so only the children tell the two apart:
    // one UseGrid flag and one GridColor stand where the current model has two of each.
    g.old = new TDTDCompound(
        "ViewWave", ConcatOfDTDItems(drawKind, distKind, valuesPerPixel, Optional(Flag("UseGrid")), Text("GridColor"),
                                     cursorColor, strength, singleColor, backgroundColor, leftColor, rightColor, front,
                                     single, Optional(drawEnvelope)));
    return g;
  }();
  return grammars;
}

}  // namespace

TDTDCompound* ViewWaveDTD() { return Grammars().current; }
TDTDCompound* ViewWaveDTDOld() { return Grammars().old; }

void BuildViewWaveDTDs() { WriteDtdFile("ViewWave100.dtd", ViewWaveDTD()); }
