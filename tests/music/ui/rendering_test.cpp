// Music drawn through the platform canvas into images: staves, clefs, keys,
// notes, beams, tuplets, ties, rests, articulation, repeat markers and the
// marked symbols; saved as PNG for looking at, and checked at a few pixels.
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>

#include "music/MuzDrawContext.h"
#include "music/MuzPaint.h"
#include "music/ui/MuzQtCanvas.h"
#include "platform/canvas.h"
#include "tests/support/muz_builder.h"

namespace {

constexpr int kMiddle = 6;  // the middle line of a G clef

class RenderingTest : public ::testing::Test {
 protected:
  TMuzNote* Note(TNoteStave* on, double position, int pitch, int kind = 4, DrawStickKind stem = drawStickUp,
                 int points = 0, int multiOol = 1, int posInOol = 0, NoteShiftKind shift = noteShiftNormal,
                 NoteArtKind art = noteArtNormal, AccordKind accord = accordNone, TNoteGroup* group = nullptr) {
    return b.data.CreateNote(on, position, kind, points, pitch, group ? group : on->GetSelectedNoteGroup(), shift,
                             multiOol, posInOol, art, part, stem, accord, accord4None, 0);
  }
  TRest* Rest(TNoteStave* on, double position, int kind, int points = 0) {
    return b.data.CreateRest(on, position, kind, points, 1, 0, part);
  }

  // Paints the music into an image of the window's button face colour and
  // saves it under the screenshots folder.
  QImage Render(const char* name, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(240, 240, 240));
    {
      TCanvas canvas(&image);
      TMuzQtCanvas muzCanvas(canvas);
      TMuzDrawContext context(muzCanvas);
      context.ClientRect = TMuzRect{0, 0, width, height};
      context.SelectedSymbol = selected;
      context.HotspotSymbol = hotspot;
      context.PrefMusic = &b.pref;
      PaintMusic(b.data, context, 0, 0);
    }
    const std::filesystem::path folder = std::filesystem::path(BRUMAPHON_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    image.save(QString::fromStdString((folder / name).string()));
    return image;
  }

  MuzBuilder b;
  TSinglePartMuz* part = nullptr;
  TXTouchMuzSymbol* selected = nullptr;
  TXTouchMuzSymbol* hotspot = nullptr;
};

bool IsDark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 100; }

TEST_F(RenderingTest, NotesBeamsTupletsTiesAndRests) {
  TNoteStave* staff = b.AddStaff();
  staff->GetRoomUp().SetValue(70);
  staff->GetRoomDown().SetValue(70);
  part = b.RootSingle();
  // D major.
  TClef* clef = MuzBuilder::InitialClef(part, staff);
  clef->SetKeyNoteShift(4, noteShiftKruis);
  clef->SetKeyNoteShift(1, noteShiftKruis);
  staff->SetGroupFlags(groupFlags1_2);
  // Bar 1: four eighths rising under one beam, a sixteenth, an eighth and a
  // sixteenth, a chord with a second, a staccato quarter.
  for (int i = 0; i < 4; ++i) Note(staff, 0.125 * i, kMiddle + i - 2, 8);
  Note(staff, 0.5, kMiddle + 3, 16, drawStickDown);
  Note(staff, 0.5625, kMiddle + 2, 8, drawStickDown, 0, 1, 0, noteShiftMol);
  Note(staff, 0.6875, kMiddle + 1, 16, drawStickDown);
  Note(staff, 0.75, kMiddle - 1, 4, drawStickUp, 0, 1, 0, noteShiftNormal, noteArtStaccato);
  Note(staff, 0.75, kMiddle, 4, drawStickUp, 0, 1, 0, noteShiftNormal, noteArtStaccato);
  // Bar 2: a triplet with stems down, rests, a dotted quarter tied over the bar line.
  for (int i = 0; i < 3; ++i) Note(staff, 1.0, kMiddle + 4 - i, 4, drawStickDown, 0, 3, i);
  Rest(staff, 1.25, 8);
  Rest(staff, 1.375, 16);
  Note(staff, 1.4375, kMiddle + 8, 16, drawStickDown, 0, 1, 0, noteShiftKruis);
  Note(staff, 1.5, kMiddle - 7, 2, drawStickUp, 1, 1, 0, noteShiftNormal, noteArtLegato);
  // Bar 3: the tied half, a portato and a staccatissimo note, a half rest.
  Note(staff, 2.25, kMiddle + 1, 4, drawStickDown, 0, 1, 0, noteShiftNormal, noteArtPortato);
  Note(staff, 2.5, kMiddle - 3, 8, drawStickUp, 0, 1, 0, noteShiftNormal, noteArtStaccatissimo);
  Rest(staff, 2.625, 32);
  Rest(staff, 2.65625, 64);
  Rest(staff, 3.0, 2);
  Rest(staff, 3.5, 4);
  Rest(staff, 4.0, 1);
  const QImage image = Render("music_notes.png", 900, 180);
  const int m = staff->MiddleY;
  // The five staff lines run across, the hatch lies below the band.
  for (int i = -2; i <= 2; ++i) EXPECT_TRUE(IsDark(image, 890, m + 10 * i)) << i;
  EXPECT_FALSE(IsDark(image, 890, m + 5));
  bool hatch = false;
  for (int x = 0; x < 20; ++x) hatch = hatch || image.pixel(x, 175) == QColor(64, 64, 64).rgb();
  EXPECT_TRUE(hatch);
}

TEST_F(RenderingTest, ClefsKeysShapesRepeatsAndMarks) {
  TNoteStave* treble = b.AddStaff("", clefKindG);
  TNoteStave* alto = b.AddStaff("", clefKindC);
  TNoteStave* bass = b.AddStaff("", clefKindF);
  for (TNoteStave* s : {treble, alto, bass}) {
    s->GetRoomUp().SetValue(60);
    s->GetRoomDown().SetValue(50);
  }
  bass->SetExtraLines(1);
  alto->SetForegroundColor(0x800000);
  alto->SetBackgroundColor(0xE0FFFF);
  part = b.NewSingle(8, 6, 0);
  delete b.data.SetRootChild(new TLoopPartMuz(&b.data, part, unitValue(GHDInteger, 3, EHNone), PartTempoFactor(1.0),
                                              PartTempoFactor(1.0)));
  // The treble clef an octave up, three flats for the bass.
  b.data.DeleteSymbol(MuzBuilder::InitialClef(part, treble));
  b.Clef(part, treble, 0.0, clefKindG, 1, 1);
  TClef* bassClef = MuzBuilder::InitialClef(part, bass);
  for (int horPos = 0; horPos < 3; ++horPos)
    bassClef->SetKeyNoteShift(bassClef->KeyAccidentalHeight(noteShiftMol, horPos), noteShiftMol);
  TNoteGroup* shapes = treble->GetSelectedNoteGroup();
  shapes->SetNoteColor(0x0000C0);
  TNoteGroup* rect = b.AddGroup(treble, "Rectangles");
  rect->SetNoteShape(noteShapeRectangle);
  TNoteGroup* triangle = b.AddGroup(treble, "Triangles");
  triangle->SetNoteShape(noteShapeTriangle);
  triangle->SetNoteColor(0x008000);
  TNoteGroup* cross = b.AddGroup(treble, "Crosses");
  cross->SetNoteShape(noteShapeDiagonalCross);
  Note(treble, 0.0, kMiddle, 4, drawStickUp, 0, 1, 0, noteShiftNormal, noteArtNormal, accordNormal);
  Note(treble, 0.25, kMiddle + 2, 2, drawStickDown, 0, 1, 0, noteShiftNormal, noteArtNormal, accordNone, rect);
  Note(treble, 0.5, kMiddle - 2, 2, drawStickUp, 0, 1, 0, noteShiftNormal, noteArtNormal, accordMineur, triangle);
  TMuzNote* marked = Note(treble, 0.5, kMiddle + 5, 8, drawStickDown, 1, 1, 0, noteShiftNormal, noteArtNormal,
                          accordNone, cross);
  Note(alto, 0.0, 0, 8, drawStickUp, 0, 1, 0, noteShiftKruis);
  Note(alto, 0.125, 1, 8, drawStickUp, 0, 1, 0, noteShiftDoubleKruis);
  Note(alto, 0.25, 2, 8, drawStickUp, 0, 1, 0, noteShiftDoubleMol);
  TRest* rest = Rest(alto, 0.375, 4);
  Rest(alto, 0.625, 8);
  b.Clef(part, bass, 0.25, clefKindC, 1, -1);
  Note(bass, 0.0, -6, 2, drawStickDown, 1);
  Note(bass, 0.375, -4, 4, drawStickUp, 1);
  selected = marked;
  hotspot = rest;
  const QImage image = Render("music_clefs.png", 560, 360);
  // The alto staff's band in its own colour.
  EXPECT_EQ(image.pixel(450, alto->MiddleY + 15), QColor(0xFF, 0xFF, 0xE0).rgb());
}

TEST_F(RenderingTest, RestsBesideHeadsSecondsMarksAndRepeatCounts) {
  TNoteStave* staff = b.AddStaff();
  TSinglePartMuz* first = b.NewSingle();
  TSinglePartMuz* second = b.NewSingle(4, 3, 1);
  auto* twice = new TLoopPartMuz(&b.data, first, unitValue(GHDInteger, 2, EHNone), PartTempoFactor(1.0),
                                 PartTempoFactor(1.0));
  auto* twelve = new TLoopPartMuz(&b.data, second, unitValue(GHDInteger, 12, EHNone), PartTempoFactor(1.0),
                                  PartTempoFactor(1.0));
  delete b.data.SetRootChild(new TConcatPartMuz(&b.data, twice, twelve));
  part = first;
  // A quarter rest beside heads 4 and 6 moves down 3 pixels; a whole rest stays.
  Rest(staff, 0.0, 4);
  Note(staff, 0.0, kMiddle + 4, 4, drawStickUp);
  Note(staff, 0.0, kMiddle + 6, 4, drawStickUp);
  // Seconds: stems up and down, each with a displaced head.
  Note(staff, 0.25, kMiddle, 4, drawStickUp);
  Note(staff, 0.25, kMiddle + 1, 4, drawStickUp);
  Note(staff, 0.5, kMiddle - 3, 4, drawStickDown);
  Note(staff, 0.5, kMiddle - 2, 4, drawStickDown);
  // A selected dotted eighth and a hotspot sixteenth.
  TMuzNote* marked = Note(staff, 0.75, kMiddle + 2, 8, drawStickUp, 1);
  TMuzNote* hot = Note(staff, 0.9375, kMiddle + 3, 16, drawStickUp);
  Rest(staff, 1.0, 1);
  Note(staff, 1.0, kMiddle - 4, 1);
  part = second;
  // An upbeat of one beat in 3/4, then a sixteenth and an eighth under one beam.
  Note(staff, 0.0, kMiddle + 1, 4, drawStickDown);
  Note(staff, 0.25, kMiddle + 1, 16, drawStickDown);
  Note(staff, 0.3125, kMiddle + 2, 8, drawStickDown, 1);
  selected = marked;
  hotspot = hot;
  const QImage image = Render("music_cases.png", 640, 160);
  // The selected note's box is the staff's foreground.
  EXPECT_TRUE(IsDark(image, marked->XLeft - 1, staff->MiddleY - 5 * 2));
}

}  // namespace
