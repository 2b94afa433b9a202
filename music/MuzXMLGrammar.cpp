/*
 * Builds the grammar of the music document as a tree of content model objects, in a 9.1 form and a
 * later form. One builder object makes one grammar: its flag selects the variant wherever the two
 * differ, and elements used in several places are made once and shared. Build assembles the whole
 * from the part, staff and note methods. The public functions reach both variants through a single
 * holder that is created on first use.
 */
#include "music/MuzXMLGrammar.h"

#include "document/DtdExport.h"
#include "document/VersionGrammars.h"
#include "foundation/Files/dtdbuilder.h"

namespace {

// The objects of one grammar; pairs are nested exactly as the content
// models are written.
class TMuzGrammar : public TDTDBuilder {
 public:
  explicit TMuzGrammar(bool version91) : v91(version91) {}

  // Called once per builder. The methods that do not ask Made first rely on this: each has a
  // single caller, so its element is declared once per grammar.
  TDTDCompound* Build();

 private:
  TDTDCompound* PartNode();
  TDTDCompound* NoteGroupPart();
  TDTDCompound* SingleMuzPart();
  TDTDCompound* LoopMuzPart();
  TDTDCompound* SelectMuzPart();
  TDTDCompound* Stave();
  TDTDCompound* KeyPart();
  TDTDCompound* NoteGroup();
  TDTDCompound* Note();
  TDTDItem* Tuplet();
  TDTDItem* Stick();
  // The part's own trailing content: (NoteGroupPart*, PartNode), or PartNode alone in 9.1.
  TDTDItem* PartTail(TDTDItem* node);

  bool v91;
  // Tuplet and stick choices are not named elements, so Made is not used for them; these fields
  // keep the shared object instead, null until first asked for.
  TDTDItem* tuplet = nullptr;
  TDTDItem* stick = nullptr;
};

TDTDItem* TMuzGrammar::Tuplet() {
  // One object for rests and notes.
  if (!tuplet) tuplet = Opt(Or(Or(Or(Marker("Duool"), Marker("Triool")), Marker("Kwartool")), Marker("Kwintool")));
  return tuplet;
}

TDTDItem* TMuzGrammar::Stick() {
  if (!stick) stick = Opt(Or(Marker("NoteStickUp"), Marker("NoteStickDown")));
  return stick;
}

// Four places ask for this element: the three part kinds and the turn. The first call declares it
// and the rest get the same object. C++ leaves the order of evaluating arguments open, so it must
// not matter which caller comes first.
TDTDCompound* TMuzGrammar::PartNode() {
  if (TDTDCompound* made = Made("PartNode")) return made;
  return Compound("PartNode", Seq(Opt(Text("PartLabel")),
                                  Seq(Opt(Marker("Expanded")), Seq(Opt(Marker("Selected")),
                                                                   Opt(Marker("EnablePlayAndDraw"))))));
}

TDTDCompound* TMuzGrammar::NoteGroupPart() {
  if (TDTDCompound* made = Made("NoteGroupPart")) return made;
  return Compound("NoteGroupPart",
                  Seq(Opt(Text("InputVolumeFactorStart")),
                      Seq(Opt(Text("InputVolumeFactorEnd")),
                          Seq(Opt(Text("OutputVolumeFactorStart")), Opt(Text("OutputVolumeFactorEnd"))))));
}

// The node is an argument and so already built when NoteGroupPart is made, although it follows it
// in the content. The repetition is a new object at each call, around the one shared element.
TDTDItem* TMuzGrammar::PartTail(TDTDItem* node) { return v91 ? node : Seq(Many(NoteGroupPart()), node); }

TDTDCompound* TMuzGrammar::SingleMuzPart() {
  // Count and Length are required; the number of the first bar and the selection mark may be left
  // out.
  TDTDCompound* bar = Compound(
      "Bar", Seq(Text("Count"), Seq(Text("Length"), Seq(Opt(Text("CountFirstBar")), Opt(Marker("Selected"))))));
  return Compound("SingleMuzPart",
                  Seq(bar, Seq(Opt(Text("TempoStart")), Seq(Opt(Text("TempoEnd")), PartTail(PartNode())))));
}

TDTDCompound* TMuzGrammar::LoopMuzPart() {
  // At most one of the two marks can be present, so this form cannot ask for both loop symbols at
  // once.
  TDTDItem* marker = Opt(Or(Marker("DrawFirstLoopSymbol"), Marker("DrawLastLoopSymbol")));
  return Compound("LoopMuzPart",
                  Seq(Text("Count"), Seq(Opt(Text("TempoStart")),
                                         Seq(Opt(Text("TempoEnd")), Seq(marker, PartTail(PartNode()))))));
}

TDTDCompound* TMuzGrammar::SelectMuzPart() {
  // The tail is built from the inside out: PartNode stays last, and the later form puts any number
  // of note group turns before it.
  TDTDItem* turnTail = PartNode();
  if (!v91) {
    TDTDCompound* usePlayer = Compound("UsePlayer", Seq(Text("PlayerSet"), Text("Player")));
    TDTDCompound* noteGroupTurn = Compound(
        "NoteGroupTurn",
        Seq(Opt(usePlayer), Seq(Opt(Text("InputVolumeFactor")), Opt(Text("OutputVolumeFactor")))));
    turnTail = Seq(Many(noteGroupTurn), turnTail);
  }
  TDTDCompound* turn =
      Compound("SelectMuzPartTurn", Seq(Text("Count"), Seq(Opt(Text("Pitch")), Seq(Opt(Text("Tempo")), turnTail))));
  // Turns may be absent altogether, which matches a selection that holds just its start item.
  return Compound("SelectMuzPart", Seq(Many(turn), Seq(Opt(Text("TempoStart")),
                                                       Seq(Opt(Text("TempoEnd")), PartTail(PartNode())))));
}

// The first element must be a Key; after it, keys and silences may mix in any order. A Silence
// uses the same tuplet object as a Note.
TDTDCompound* TMuzGrammar::KeyPart() {
  TDTDCompound* keyNoteShift =
      Compound("KeyNoteShift", Seq(Or(Marker("ShiftCross"), Marker("ShiftMol")), Text("Height")));
  TDTDCompound* key = Compound(
      "Key", Seq(Text("Position"),
                 Seq(Text("KeyKind"), Seq(Opt(Text("OctavesUp")), Seq(Opt(Marker("Selected")), Many(keyNoteShift))))));
  TDTDCompound* silence = Compound(
      "Silence",
      Seq(Text("Position"),
          Seq(Text("Length"),
              Seq(Opt(Text("Points")), Seq(Tuplet(), Seq(Opt(Text("PosInOol")), Opt(Marker("Selected"))))))));
  return Compound("KeyPart", Seq(key, Many(Or(key, silence))));
}

TDTDCompound* TMuzGrammar::Note() {
  TDTDItem* shift = Opt(Or(Or(Or(Or(Marker("ShiftDoubleMol"), Marker("ShiftMol")), Marker("ShiftNormal")),
                              Marker("ShiftCross")),
                           Marker("ShiftDoubleCross")));
  TDTDItem* art = Opt(Or(Or(Or(Or(Marker("ArtStaccatissimo"), Marker("ArtStaccato")), Marker("ArtNormal")),
                            Marker("ArtPortato")),
                         Marker("ArtLegato")));
  TDTDItem* tail = Opt(Marker("Selected"));
  if (!v91) {
    // Optional as a whole: a note has either all three pieces, such as AccordNormal,
    // AccordExtraNone and AccordShiftCount, or none of them. The group stands between the stem
    // direction and the selection mark.
    TDTDItem* accord =
        Opt(Seq(Or(Marker("AccordNormal"), Or(Marker("AccordMineur"), Marker("AccordMajeur"))),
                Seq(Or(Marker("AccordExtraNone"), Or(Marker("AccordExtra4After2"), Marker("AccordExtra4After3"))),
                    Text("AccordShiftCount"))));
    tail = Seq(accord, tail);
  }
  return Compound(
      "Note",
      Seq(Text("Position"),
          Seq(Text("Length"),
              Seq(Opt(Text("Points")),
                  Seq(Text("Height"),
                      Seq(shift, Seq(Tuplet(), Seq(Opt(Text("PosInOol")), Seq(art, Seq(Stick(), tail))))))))));
}

TDTDCompound* TMuzGrammar::NoteGroup() {
  // There is no Opt around this choice, so a note group must name exactly one shape.
  TDTDItem* shape = Or(Marker("NoteShapeNormal"),
                       Or(Marker("NoteShapeRectangle"), Or(Marker("NoteShapeTriangle"), Marker("NoteShapeDiagonalCross"))));
  // One volume factor in 9.1 becomes a required pair, input before output, in the later form. The
  // cast gives both arms of the conditional the same pointer type.
  TDTDItem* factors = v91 ? static_cast<TDTDItem*>(Text("VolumeFactor"))
                          : Seq(Text("InputVolumeFactor"), Text("OutputVolumeFactor"));
  // A NotePart may be empty, since its notes are a repetition that can occur zero times.
  TDTDItem* tail = Seq(Text("FreqFactor"), Seq(factors, Seq(Opt(Text("SoundFactory")),
                                                            Some(Compound("NotePart", Many(Note()))))));
  return Compound(
      "NoteGroup",
      Seq(Opt(Text("Name")),
          Seq(Text("NoteColor"),
              Seq(shape, Seq(Stick(), Seq(Opt(Marker("Selected")),
                                          Seq(Opt(Marker("EnablePlay")),
                                              Seq(Opt(Text("PlayerSet")), Seq(Opt(Text("Player")), tail)))))))));
}

TDTDCompound* TMuzGrammar::Stave() {
  TDTDItem* tail = Seq(Opt(Marker("ExtraLines")),
                       Seq(Text("ForegroundColor"),
                           Seq(Text("BackgroundColor"),
                               Seq(Opt(Text("SoundFactory")), Seq(Some(KeyPart()), Some(NoteGroup()))))));
  // The forms differ in two places: the optional AllowJoinFlags becomes a required GroupFlags
  // text, and a required PitchShift follows EnablePlayAndDraw. That last pair is nested on its
  // own; the nesting leaves the element order as it is but belongs to the model as written.
  TDTDItem* flags;
  if (v91) {
    flags = Seq(Opt(Marker("AllowJoinFlags")),
                Seq(Opt(Marker("Selected")), Seq(Opt(Marker("EnablePlayAndDraw")), tail)));
  } else {
    flags = Seq(Text("GroupFlags"), Seq(Opt(Marker("Selected")),
                                        Seq(Seq(Opt(Marker("EnablePlayAndDraw")), Text("PitchShift")), tail)));
  }
  return Compound("Stave", Seq(Opt(Text("Name")), Seq(Text("RoomUp"), Seq(Text("RoomDown"), flags))));
}

TDTDCompound* TMuzGrammar::Build() {
  TDTDCompound* view = Compound("View", Seq(Text("Left"), Text("Top")));
  // Parts form a flat list. ConcatMuzPart is just a marker in it, and the loop and selection
  // elements do not contain the parts they wrap.
  TDTDItem* parts =
      Some(Or(SingleMuzPart(), Or(Marker("ConcatMuzPart"), Or(LoopMuzPart(), SelectMuzPart()))));
  TDTDItem* staves = Some(Stave());
  if (v91) return Compound("UnitMuz", Seq(Text("Version"), Seq(view, Seq(Text("Tempo"), Seq(parts, staves)))));
  // Compared with 9.1, the later form allows a Name after Version and requires both margins after
  // Tempo. The pairs here lean to the left, unlike those in the 9.1 line.
  TDTDItem* head = Seq(Seq(Seq(Seq(Seq(Text("Version"), Opt(Text("Name"))), view), Text("Tempo")),
                           Text("MarginBefore")),
                       Text("MarginAfter"));
  return Compound("UnitMuz", Seq(Seq(head, parts), staves));
}

TVersionGrammars& Grammars() {
  // A function-local static is created on the first call, so it does not depend on the
  // initialisation order of other globals. The builder inside the lambda is a temporary, so the
  // tree it returns has to outlive it.
  static TVersionGrammars grammars([](bool version91) { return TMuzGrammar(version91).Build(); }, "UnitMuz91.dtd",
                                   "UnitMuz92.dtd");
  return grammars;
}

}  // namespace

TDTDCompound* MuzGrammarOfVersion(const std::string& version) { return Grammars().OfVersion(version); }

TDTDCompound* BuildMusicGrammar(const std::string& version) { return Grammars().Write(version); }

void RegisterMusicDtdBuilders() {
  // The lambda captures nothing and fetches the holder when it runs, so both files come from the
  // same grammars that the lookups use.
  RegisterDtdBuilder(TDtdPlace::Music, [] { Grammars().WriteBoth(); });
}
