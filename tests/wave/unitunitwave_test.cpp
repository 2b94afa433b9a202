// References to wave documents by name.
#include <gtest/gtest.h>

#include "tests/wave/wave_fixture.h"

namespace {

TEST(UnitUnitWave, NamesAreTrimmedAndCompared) {
  EXPECT_EQ(unitUnitWave(" Wave 1 ").GetText(), "Wave 1");
  EXPECT_EQ(unitUnitWave("\tWave 2\n").GetText(), "Wave 2");
  EXPECT_EQ(unitUnitWave().GetText(), "");
  unitUnitWave r;
  // Unlike the constructor, SetFromText keeps the text exactly as given, so the outer spaces
  // survive in GetText.
  EXPECT_TRUE(r.SetFromText(" as typed "));
  EXPECT_EQ(r.GetText(), " as typed ");
  EXPECT_EQ(unitUnitWave("A"), unitUnitWave("A"));
  // Names compare case-sensitively.
  EXPECT_FALSE(unitUnitWave("A") == unitUnitWave("a"));
}

TEST_F(WaveDocTest, AReferenceResolvesToItsDocumentAndSound) {
  auto one = MonoDoc(Ramp(10));
  auto two = MonoDoc(Ramp(20));
  unitUnitWave a("Wave 1");
  unitUnitWave b("Wave 1");
  a.SetDocument(one.get());
  b.SetDocument(two.get());
  EXPECT_EQ(a, b);  // documents do not count
  EXPECT_EQ(a.GetDocument(), one.get());
  EXPECT_EQ(a.GetDocumentAgain(), one.get());
  EXPECT_EQ(a.GetSound(), one->GetSound());
  // A copy takes over the document link along with the name, so it needs no SetDocument of its
  // own.
  const unitUnitWave copy = a;
  EXPECT_EQ(copy.GetDocument(), one.get());
  // The name alone finds nothing here: without a SetDocument call there is no document to take a
  // sound from.
  EXPECT_EQ(unitUnitWave("Wave 1").GetSound(), nullptr);
}

TEST_F(WaveDocTest, AClosedDocumentIsNeverHandedOut) {
  auto doc = MonoDoc(Ramp(10));
  unitUnitWave r("Wave 1");
  r.SetDocument(doc.get());
  // Copied while the document is still open, so the checks below cover a link that was passed on
  // as well as the one set directly.
  const unitUnitWave copy = r;
  doc.reset();
  EXPECT_EQ(r.GetDocument(), nullptr);
  EXPECT_EQ(copy.GetDocument(), nullptr);
  EXPECT_EQ(r.GetSound(), nullptr);
  EXPECT_EQ(r.GetText(), "Wave 1");  // the name survives as a text
}

TEST_F(WaveDocTest, FindingTheDocumentGoesThroughTheMainWindow) {
  auto doc = MonoDoc(Ramp(10));
  mainWindow.documents["Wave 1"] = doc.get();
  // The caller's text is a prefix: success leaves it untouched, failure appends the message to it.
  std::string error = "At Input: ";
  EXPECT_EQ(unitUnitWave("Wave 1").FindWaveDocument(error), doc.get());
  EXPECT_EQ(error, "At Input: ");
  EXPECT_EQ(unitUnitWave("Music 1").FindWaveDocument(error), nullptr);
  EXPECT_EQ(error, "At Input: Cannot find window \"Music 1\".");
}

}  // namespace
