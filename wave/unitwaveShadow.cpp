// The shadow file beside the wave file, which keeps the name, the selection
// or the draw nodes, the envelope, the window's view state and, for a wave
// without samples, its format.
#include <cmath>
#include <filesystem>
#include <memory>

#include "foundation/Files/FileSizeBounds.h"
#include "foundation/Files/xmlalg.h"
#include "foundation/Files/xmlescape.h"
#include "foundation/Values/NumberFormat.h"
#include "foundation/Values/SountoryValueXML.h"
#include "foundation/guialg.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "wave/DrawCurve.h"
#include "wave/ShadowFileName.h"
#include "wave/UnitWaveDTD.h"
#include "wave/ViewWaveGroup.h"
#include "wave/WaveXML.h"
#include "wave/unitwave.h"

namespace {

// The values of the shadow file as they are written and read.
unitValue WavePosValue(double position = 0) { return unitValue(GHDInteger, position, EHNone, VDPositive); }
unitValue NodePositionValue(double position = 0) { return unitValue(GHDFactor, position, EHNone, VDZeroInclOneIncl); }
unitValue NodeWaveValue(double sample = 0) { return unitValue(GHDWaveValue, sample, EHValue, VDAllValues); }
unitValue NodeRCValue(double rc = 0) { return unitValue(GHDFactor, rc, EHNone, VDAllValues); }
unitValue AnchorLengthValue(double length = 0) { return unitValue(GHDFactor, length, EHNone, VDPositive); }
unitValue DrawLengthValue(double seconds = 0) { return unitValue(GHDTime, seconds, EHS, VDPositive); }
unitValue FormatNumberValue(double number = 1) { return unitValue(GHDInteger, number, EHNone, VDPositiveNotZero); }

// The text of a drawing's length that reads back as a drawing of as many
// samples at freq: the default digits where they do (a length typed with
// more digits may not), else the number itself.
std::string DrawLengthText(double seconds, int freq) {
  const unitValue length = DrawLengthValue(seconds);
  const std::string text = length.StoredText();
  unitValue back = DrawLengthValue();
  std::string ignored;
  if (back.FromText(text, "DrawLength", ignored) &&
      DrawnSampleCount(freq, back.GetValue()) == DrawnSampleCount(freq, seconds))
    return text;
  const std::string exact = length.ExactText();
  return exact.empty() ? text : exact;
}

bool IsReadableVersion(const std::string& version) {
  return version == "8.0" || version == "9.2" || version == "9.3" || version == "10.0";
}

// A file of a version this program does not know is not read: it comes from
// a newer program or is damaged, and what it holds is not known.
std::string ShadowVersionRefusal(const std::string& version) {
  return "Wave shadow files of version \"" + version + "\" cannot be read.";
}

bool Fail(std::string& error, const std::string& text) {
  error = text;
  return false;
}

// The draw nodes read so far; freed unless the document takes them.
struct TNodeList {
  TDrawNode* first = nullptr;
  TDrawNode* last = nullptr;
  int count = 0;
  ~TNodeList() { TUnitWave::DeleteDrawNodes(first); }
  void Append(TDrawNode* node) {
    node->Prev = last;
    if (last != nullptr) {
      last->Next = node;
    } else {
      first = node;
    }
    last = node;
    ++count;
  }
  TDrawNode* Release() {
    TDrawNode* nodes = first;
    first = last = nullptr;
    count = 0;
    return nodes;
  }
};

// One DrawPoint. The renderer needs wave values a sample can hold and
// positions that rise from 0; each is checked here.
bool ReadDrawPoint(TXMLItem* xmlDrawPoint, TNodeList& nodes, std::string& error, std::int32_t& line,
                   std::int32_t& column) {
  TXMLItem* item = xmlDrawPoint->GetFirstChild();
  TXMLItem* const xmlPosition = item;
  unitValue position = NodePositionValue();
  if (!ReadWaveXMLValueAt(item, "Position", "DrawPoint Position", position, error, line, column)) return false;
  unitValue waveValue = NodeWaveValue();
  if (!ReadWaveXMLValueAt(item, "WaveValue", "DrawPoint WaveValue", waveValue, error, line, column)) return false;
  const double sample = std::trunc(waveValue.GetValue());
  if (!(sample >= -32767 && sample <= 32767))
    return Fail(error, "In DrawPoint WaveValue: Value must lie between -32767 and 32767.");
  unitValue rc = NodeRCValue();
  if (item != nullptr && item->GetElement() == "RC") {
    if (!ReadWaveXMLValue(item, rc, "DrawPoint RC", error, line, column)) return false;
    item = item->next;
  }
  unitValue anchorLeft = AnchorLengthValue(TDrawNode::DefaultAnchorLengthLeft);
  if (item != nullptr && item->GetElement() == "AnchorLengthLeft") {
    if (!ReadWaveXMLValue(item, anchorLeft, "DrawPoint AnchorLengthLeft", error, line, column)) return false;
    item = item->next;
  }
  unitValue anchorRight = AnchorLengthValue(TDrawNode::DefaultAnchorLengthRight);
  if (item != nullptr && item->GetElement() == "AnchorLengthRight") {
    if (!ReadWaveXMLValue(item, anchorRight, "DrawPoint AnchorLengthRight", error, line, column)) return false;
    item = item->next;
  }

  StoreWaveXMLPosition(xmlPosition, line, column);
  // The position is held as the text a save writes of it reads back: two
  // positions a save would write alike are equal already now, and are
  // nudged apart with the drawing, not only when the saved file is read.
  double at = position.GetValue();
  unitValue stored = NodePositionValue();
  std::string ignored;
  if (stored.FromText(position.StoredText(), "DrawPoint Position", ignored)) at = stored.GetValue();
  if (nodes.last == nullptr && at != 0) return Fail(error, "In DrawPoint Position: The first point must lie at 0.");
  // An equal position (older versions could save one) is nudged apart once
  // the drawing is read; a falling one is refused.
  if (nodes.last != nullptr && !(at >= nodes.last->Position))
    return Fail(error, "In DrawPoint Position: Value must be more than the position before it.");
  auto* node = new TDrawNode(static_cast<std::int16_t>(sample), at, rc.GetValue());
  node->AnchorLengthLeft = anchorLeft.GetValue();
  node->AnchorLengthRight = anchorRight.GetValue();
  nodes.Append(node);
  return true;
}

}  // namespace

// ---- writing --------------------------------------------------------------------------------

TXMLComplexElement* TUnitWave::DrawToXML() const {
  if (!UserDrawing) {
    auto* xmlValueDraw = new TXMLComplexElement("ValueDraw");
    if (Anchor == OtherEnd) {
      auto* xmlCursor = new TXMLComplexElement("Cursor");
      WavePosValue(Anchor).WriteXMLElement("WavePos", xmlCursor);
      xmlValueDraw->Add(xmlCursor);
    } else {
      auto* xmlPart = new TXMLComplexElement("Part");
      WavePosValue(GetSelMin()).WriteXMLElement("WavePos", xmlPart);
      WavePosValue(GetSelMax()).WriteXMLElement("WavePos", xmlPart);
      xmlValueDraw->Add(xmlPart);
    }
    return xmlValueDraw;
  }
  auto* xmlUserDraw = new TXMLComplexElement("UserDraw");
  static const char* const drawKinds[] = {"DrawLinear", "DrawParabola", "DrawBendingPoint"};
  // Another kind is a programming error; the file stays readable.
  GUI_ASSERT(DrawKind <= DrawBendingPoint);
  xmlUserDraw->Add(new TXMLComplexElement(drawKinds[DrawKind <= DrawBendingPoint ? DrawKind : DrawLinear]));
  for (const TDrawNode* node = DrawNodes; node != nullptr; node = node->Next) {
    auto* xmlDrawPoint = new TXMLComplexElement("DrawPoint");
    NodePositionValue(node->Position).WriteXMLElement("Position", xmlDrawPoint);
    NodeWaveValue(node->WaveValue).WriteXMLElement("WaveValue", xmlDrawPoint);
    NodeRCValue(node->RC).WriteXMLElement("RC", xmlDrawPoint);
    AnchorLengthValue(node->AnchorLengthLeft).WriteXMLElement("AnchorLengthLeft", xmlDrawPoint);
    AnchorLengthValue(node->AnchorLengthRight).WriteXMLElement("AnchorLengthRight", xmlDrawPoint);
    xmlUserDraw->Add(xmlDrawPoint);
  }
  xmlUserDraw->Add(new TXMLStringElement("DrawLength", DrawLengthText(DrawLength, TheSound->GetSampleFreq())));
  return xmlUserDraw;
}

TXMLComplexElement* TUnitWave::ShadowToXML() {
  auto* root = new TXMLComplexElement("UnitWave");
  root->Add(new TXMLStringElement("Version", "10.0"));
  if (!Name.empty()) root->Add(new TXMLStringElement("Name", Name));
  root->Add(DrawToXML());
  root->Add(Envelope.ToXML());
  if (Form != nullptr) {
    Form->WriteViewsXml(root);
  } else {
    // A document without a window stores the view state of a new window.
    TViewWaveGroup().SaveToXML(root);
  }
  if (GetValues() == 0) {
    auto* xmlEmptyWave = new TXMLComplexElement("EmptyWave");
    xmlEmptyWave->Add(new TXMLComplexElement(GetMonoStereo() == 1 ? "Mono" : "Stereo"));
    FormatNumberValue(GetSampleFreq()).WriteXMLElement("SampleFreq", xmlEmptyWave);
    FormatNumberValue(GetBytesPerSample()).WriteXMLElement("BytesPerSample", xmlEmptyWave);
    root->Add(xmlEmptyWave);
  }
  return root;
}

std::string TUnitWave::ShadowText() {
  std::unique_ptr<TXMLComplexElement> root(ShadowToXML());
  return XMLFileText(root.get(), xmlSuffixUnitWave);
}

void TUnitWave::MarkShadowIfNot(const std::string& before) {
  if (ShadowText() != before) SetShadowChanged();
}

bool TUnitWave::SaveShadowFile(const std::string& fileName) {
  std::string error;
  bool written = true;
  for (const TSountoryValue* value : {&Envelope.ValueTop, &Envelope.ValueBottom, &Envelope.ValueTan}) {
    if (written && !IsWritableSountoryValue(*value)) {
      error = std::string("The Envelope") + UnwritableNumberText + " ";
      written = false;
    }
  }
  if (written) {
    std::unique_ptr<TXMLComplexElement> root(ShadowToXML());
    written = WriteXMLFile(std::move(root), ShadowFileName(fileName), error, xmlSuffixUnitWave, waveShadowFileMaxBytes,
                           UnitWaveDTDOfVersion("10.0"),
                           [this](const std::string& bytes, std::string& words) { return ShadowTextReads(bytes, words); });
  }
  if (!written) {
    if (TMessageSink* sink = GetMessageSink())
      sink->ShowMessage("Cannot save Wave Shadow File: " + error + "The Wave is saved correctly.", "FileError",
                        TMessageIcon::information);
  }
  return written;
}

// ---- reading --------------------------------------------------------------------------------

int TUnitWave::LoadShadowFile(const std::string& shadowFileName, std::string& error, bool deferred, Sound*& sound) {
  std::error_code ec;
  if (!std::filesystem::exists(shadowFileName, ec)) return 0;
  std::string version;
  TXMLToken head(shadowFileName, version, waveShadowFileMaxBytes);
  return ReadShadowTokens(head, version, error, deferred, sound);
}

int TUnitWave::ReadShadowTokens(TXMLToken& head, const std::string& version, std::string& error, bool deferred,
                                Sound*& sound) {
  if (head.GetTokenKind() == xmlTokenError) {
    error = head.GetErrorText();
    return 2;
  }
  if (head.next == nullptr || head.next->GetTokenKind() == xmlTokenEOF) return 0;
  // Without a Version element the grammar tells what is missing.
  if (!version.empty() && !IsReadableVersion(version)) {
    error = ShadowVersionRefusal(version) + VersionPlaceText(head);
    return 2;
  }

  TXMLComplexElement container("Root");
  if (!UnitWaveDTDOfVersion(version)->ReadTree(head, container, error)) return 2;

  std::int32_t line = 0;
  std::int32_t column = 0;
  if (!ApplyShadowXML(container.GetFirstChild(), error, line, column, deferred, sound)) {
    error += " At line " + std::to_string(line) + ", column " + std::to_string(column + 1) + ".";
    return 2;
  }
  return 1;
}

bool TUnitWave::ShadowTextReads(const std::string& bytes, std::string& error) const {
  std::string version;
  TXMLToken head(std::string_view(bytes), version);
  // Under this wave's name, the name read is taken as it stands; in this
  // wave's format, as the open reads the file beside this wave's samples.
  const Sound* own = GetSound();
  TUnitWave scratch(own->CreateEmpty(), Name, "");
  scratch.TrackChanges = 0;
  Sound* slot = own->CreateEmpty();
  const int read = scratch.ReadShadowTokens(head, version, error, false, slot);
  delete slot;
  if (read == 0) error = "The file holds no element.";
  if (read != 1) return false;
  // A drawing opens as the samples its length renders at this wave's rate:
  // as many as this wave's drawing renders.
  if (UserDrawing && scratch.UserDrawing) {
    const int freq = own->SampleFreq;
    const double samples = DrawnSampleCount(freq, DrawLength);
    const double opened = DrawnSampleCount(freq, scratch.DrawLength);
    if (std::isfinite(samples) && opened != samples) {
      error = "In DrawLength: The drawing opens as " + FormatGeneral(opened, 15) + " samples at " + std::to_string(freq) +
              " Hz instead of " + FormatGeneral(samples, 15) + ".";
      return false;
    }
  }
  return true;
}

bool TUnitWave::ApplyShadowXML(TXMLItem* xmlUnitWave, std::string& error, std::int32_t& line, std::int32_t& column,
                               bool deferred, Sound*& sound) {
  if (!EXPECT_XML_ELEMENT(xmlUnitWave, "UnitWave", "xmlUnitWave != NULL")) return false;
  StoreWaveXMLPosition(xmlUnitWave, line, column);
  TXMLItem* item = xmlUnitWave->GetFirstChild();

  if (!EXPECT_XML_ELEMENT(item, "Version", "xmlVersion != NULL")) return false;
  StoreWaveXMLPosition(item, line, column);
  const std::string version = item->GetText();
  if (!IsReadableVersion(version)) return Fail(error, ShadowVersionRefusal(version));
  const bool older = version == "8.0" || version == "9.2";
  item = item->next;

  if (item != nullptr && item->GetElement() == "Name") {
    StoreWaveXMLPosition(item, line, column);
    ApplyShadowName(item->GetText());
    item = item->next;
  }

  StoreWaveXMLPosition(item, line, column);
  const int drawKind = WAVE_XML_CHOICE(item, "xmlDraw != NULL", "ValueDraw", "UserDraw");
  if (drawKind < 0) return false;
  if (!(drawKind == 0 ? ApplyValueDraw(item, error, line, column) : ApplyUserDraw(item, error, line, column)))
    return false;
  item = item->next;

  if (!older) {
    if (!EXPECT_XML_ELEMENT(item, "Envelope", "xmlEnvelope != NULL")) return false;
    std::unique_ptr<TEnvelope> envelope = TEnvelope::FromXML(item, version, error, line, column);
    if (!envelope) return false;
    Envelope = *envelope;
    item = item->next;
  }

  if (!EXPECT_XML_ELEMENT(item, "SplitPosition", "xmlSplitPosition != NULL")) return false;
  if (Form != nullptr) {
    if (!Form->ReadViewsXml(item, error, line, column, deferred)) return false;
  } else {
    // Without a window the state is still read, so that its faults show.
    TViewWaveGroup scratch;
    if (!scratch.LoadFromXML(item, error, line, column, true)) return false;
  }
  while (item != nullptr && item->GetElement() != "ViewVolume") item = item->next;
  if (item != nullptr) item = item->next;

  if (item != nullptr) return ApplyEmptyWave(item, error, line, column, sound);
  return true;
}

void TUnitWave::ApplyShadowName(const std::string& name) {
  // A name no file holds (none, or one the writer refuses: control
  // characters alone or at an end) is none: the wave keeps its own, as
  // without a Name, and its next save writes that. Another document's name
  // is not taken: the main window's read names say which the wave bears.
  if (!StoredNameIsUsable(name)) return;
  WaveMainWindow().NameReadWave(*this, name);
}

bool TUnitWave::ApplyValueDraw(TXMLItem* xmlValueDraw, std::string& error, std::int32_t& line, std::int32_t& column) {
  if (UserDrawing) {
    DeleteDrawNodes(DrawNodes);
    DrawNodes = nullptr;
  }
  UserDrawing = false;
  TXMLItem* item = xmlValueDraw->GetFirstChild();
  StoreWaveXMLPosition(item, line, column);
  const int kind = WAVE_XML_CHOICE(item, "xmlPartCursor != NULL", "Part", "Cursor");
  if (kind < 0) return false;
  TXMLItem* xmlPos1 = item->GetFirstChild();
  if (!EXPECT_XML_ELEMENT(xmlPos1, "WavePos", "xmlWavePos != NULL")) return false;
  unitValue pos1 = WavePosValue();
  if (kind == 1) {
    if (!ReadWaveXMLValue(xmlPos1, pos1, "Cursor WavePos", error, line, column)) return false;
    SetCursorPos(WavePositionOfNumber(pos1.GetValue()));
    return true;
  }
  TXMLItem* xmlPos2 = xmlPos1->next;
  if (!EXPECT_XML_ELEMENT(xmlPos2, "WavePos", "xmlWavePos2 != NULL")) return false;
  unitValue pos2 = WavePosValue();
  if (!ReadWaveXMLValue(xmlPos1, pos1, "Part WavePos 1", error, line, column)) return false;
  if (!ReadWaveXMLValue(xmlPos2, pos2, "Part WavePos 2", error, line, column)) return false;
  const int first = WavePositionOfNumber(pos1.GetValue());
  const int second = WavePositionOfNumber(pos2.GetValue());
  SetSelection(std::min(first, second), std::max(first, second));
  return true;
}

bool TUnitWave::ApplyUserDraw(TXMLItem* xmlUserDraw, std::string& error, std::int32_t& line, std::int32_t& column) {
  TXMLItem* item = xmlUserDraw->GetFirstChild();
  std::uint8_t kind = 0;
  if (!ReadWaveXMLChoiceAt(item, {"DrawLinear", "DrawParabola", "DrawBendingPoint"}, "xmlDrawKind != NULL", kind, error,
                           line, column))
    return false;

  TNodeList nodes;
  TXMLItem* lastPoint = nullptr;
  while (item != nullptr && item->GetElement() == "DrawPoint") {
    if (!ReadDrawPoint(item, nodes, error, line, column)) return false;
    lastPoint = item;
    item = item->next;
  }
  if (nodes.count < 2) {
    StoreWaveXMLPosition(xmlUserDraw, line, column);
    return Fail(error, "In DrawPoint: A drawing needs at least two points.");
  }
  if (nodes.last->Position != 1) {
    StoreWaveXMLPosition(lastPoint->GetFirstChild(), line, column);
    return Fail(error, "In DrawPoint Position: The last point must lie at 1.");
  }

  unitValue drawLength = DrawLengthValue();
  if (!ReadWaveXMLValueAt(item, "DrawLength", "DrawLength", drawLength, error, line, column)) return false;
  SeparateEqualPositions(nodes.first);

  // The drawing is taken whole; the sound read from the wave file stays the document's sound.
  DeleteDrawNodes(DrawNodes);
  DrawNodes = nodes.Release();
  UserDrawing = true;
  DrawKind = kind;
  DrawLength = drawLength.GetValue();
  if (Form != nullptr) Form->SetDrawCursor();
  return true;
}

bool TUnitWave::ApplyEmptyWave(TXMLItem* xmlEmptyWave, std::string& error, std::int32_t& line, std::int32_t& column,
                               Sound*& sound) {
  if (!EXPECT_XML_ELEMENT(xmlEmptyWave, "EmptyWave", "xmlEmptyWave != NULL")) return false;
  GUI_ASSERT(sound);
  TXMLItem* item = xmlEmptyWave->GetFirstChild();
  std::uint8_t channels = 0;
  if (!ReadWaveXMLChoiceAt(item, {"Mono", "Stereo"}, "xmlMonoStereo != NULL", channels, error, line, column))
    return false;
  unitValue freq = FormatNumberValue();
  if (!ReadWaveXMLValueAt(item, "SampleFreq", "SampleFreq", freq, error, line, column)) return false;
  unitValue bytes = FormatNumberValue();
  if (!ReadWaveXMLValueAt(item, "BytesPerSample", "BytesPerSample", bytes, error, line, column)) return false;
  const double wholeBytes = bytes.GetValue();
  if (wholeBytes != 1 && wholeBytes != 2) return Fail(error, "In BytesPerSample: Value must be 1 or 2.");
  if (item != nullptr) TGuiAlg().AssertionFailed("!xmlEmpty", __FILE__, __LINE__);

  // Whole numbers from 1 up to the largest int, as a wave file holds them.
  const auto sampleFreq = static_cast<std::int32_t>(freq.GetValue());
  const auto bytesPerSample = static_cast<std::int16_t>(wholeBytes);
  Sound* empty = channels == 0 ? static_cast<Sound*>(new MonoSound(sampleFreq, bytesPerSample))
                               : static_cast<Sound*>(new StereoSound(sampleFreq, bytesPerSample));
  delete sound;
  sound = empty;
  return true;
}
