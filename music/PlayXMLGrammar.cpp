/*
 * Builds the element grammars of players files in two forms, chosen by one flag. A one-player is a
 * fixed sequence of texts ending in a choice among kinds of player; compound players hold
 * one-players, and the root holds the compound players after its head texts. One store, made on
 * first use, serves reading, writing and the DTD export alike.
 */
#include "music/PlayXMLGrammar.h"

#include "document/DtdExport.h"
#include "document/VersionGrammars.h"
#include "foundation/Files/dtdbuilder.h"

namespace {

// The objects of one grammar. Sequences and choices of more than two members
// nest to the right.
class TPlayGrammar : public TDTDBuilder {
 public:
  explicit TPlayGrammar(bool version91) : v91(version91) {}

  TDTDCompound* Build();

 private:
  TDTDItem* SampleWithPeriod(const char* name) { return Compound(name, Seq(Text("BasicFreq"), Text("SampleWave"))); }
  TDTDItem* Kinds();
  TDTDCompound* OnePlayer();

  bool v91;
};

TDTDItem* TPlayGrammar::Kinds() {
  TDTDItem* samplers =
      Or(SampleWithPeriod("SimpleOneSampler"),
         Or(SampleWithPeriod("RollOutSampler"),
            Or(Compound("ResonantSampler", Seq(Text("ResFactor"), Text("SampleWave"))),
               Or(Compound("RepeatWaveForm", Text("SampleWave")), Compound("RollOutWaveForm", Text("SampleWave"))))));
  if (v91) return Or(Compound("FactoryPlayer", Text("Factory")), samplers);
  return Or(Compound("MidiPlayer", Text("MidiProgram")),
            Or(Compound("ReferencePlayer", Seq(Text("PlayerSet"), Seq(Text("Player"), Text("InputVolumeFactor")))),
               Or(Compound("FactoryPlayer", Seq(Text("Factory"), Text("InputVolumeFactor"))), samplers)));
}

TDTDCompound* TPlayGrammar::OnePlayer() {
  TDTDCompound* balance = Compound(
      "Balance",
      Seq(Text("BalanceFactor"), Seq(Opt(Marker("TimeDiff")), Opt(Or(Marker("VolDiffVolume"), Marker("VolDiffFilter"))))));
  TDTDItem* tail = Seq(Opt(balance), Kinds());
  // The sequence is put together from its end, so wrapping the tail here places TimeOffset right
  // after VolumeFactor and before the optional Balance.
  if (!v91) tail = Seq(Text("TimeOffset"), tail);
  return Compound("OnePlayer", Seq(Text("FreqFactor"), Seq(Text("FreqUp"), Seq(Text("VolumeFactor"), tail))));
}

TDTDCompound* TPlayGrammar::Build() {
  if (v91) {
    TDTDCompound* player = Compound("CompoundPlayer", Seq(Text("NamePlayer"), Some(OnePlayer())));
    return Compound("UnitPlay", Seq(Text("Version"), Some(player)));
  }
  TDTDItem* head = Seq(Text("Version"), Opt(Text("Name")));
  TDTDCompound* player =
      Compound("CompoundPlayer", Seq(Text("NamePlayer"), Seq(Text("InputVolumeFactor"), Some(OnePlayer()))));
  return Compound("UnitPlay", Seq(head, Some(player)));
}

TVersionGrammars& PlayersGrammars() {
  static TVersionGrammars grammars([](bool version91) { return TPlayGrammar(version91).Build(); }, "UnitPlay91.dtd",
                                   "UnitPlay92.dtd");
  return grammars;
}

}  // namespace

TDTDCompound* PlayersGrammarOfVersion(const std::string& version) { return PlayersGrammars().OfVersion(version); }

TDTDCompound* BuildPlayersGrammar(const std::string& version) { return PlayersGrammars().Write(version); }

void RegisterPlayersDtdBuilders() {
  RegisterDtdBuilder(TDtdPlace::Players, [] { PlayersGrammars().WriteBoth(); });
}
