// The rules on inputs used together, by action: alternatives of which
// exactly one must be used, and pairs of which at most one may be. At design
// time an alternative counts as used when it is connected or holds a value of
// its own; at run time when it holds a value. The same rules run both times,
// so that a factory that validates can only fail them for what its inputs
// hold when it runs. Formula Wave factories run them per sample: a check
// that passes allocates nothing.
#include "factory/nodes/sntBuiltinNodeRules.h"
#include "factory/sntBothtimeNode.h"
#include "factory/sntVocabulary.h"

namespace {

// The names the rules ask for, made once: a rule that passes makes no text.
const std::string kFactor = "Factor";
const std::string kEnvelope = "Envelope";
const std::string kAngle = "Angle";
const std::string kPositionRollBegin = "Position Roll Begin";
const std::string kPositionRollEnd = "Position Roll End";
const std::string kLength = "Length";
const std::string kLengthFactor = "Length Factor";
const std::string kCount = "Count";
const std::string kCountHorizontal = "Count Horizontal";
const std::string kTimeHorizontal = "Time Horizontal";
const std::string kCountVertical = "Count Vertical";
const std::string kHeight = "Height";
const std::string kFrequency = "Frequency";
const std::string kFrequencyEnvelope = "Frequency Envelope";
const std::string kFrequencyWidth = "Frequency Width";
const std::string kFrequencyWidthEnvelope = "Frequency Width Envelope";
const std::string kVolume = "Volume";
const std::string kVolumeEnvelope = "Volume Envelope";
const std::string kMiddle = "Middle";
const std::string kMiddleEnvelope = "Middle Envelope";
const std::string kWave = "Wave";
const std::string kSampleFreq = "Sample Freq";
const std::string kWavePosition = "Wave Position";
const std::string kTime = "Time";
const std::string kStartPosition = "Start Position";
const std::string kEndPosition = "End Position";
const std::string kConcatChannel = "Concat Channel";

// Sub String needs a place to start from; at run time the three inputs that
// fix the part may not all hold a value.
bool CheckSubString(const TSountoryBothtimeNode& node, std::string& error, bool runTime) {
  bool startVacant = true;
  bool lengthVacant = true;
  bool endVacant = true;
  node.QueryInput(kStartPosition, startVacant);
  node.QueryInput(kLength, lengthVacant);
  node.QueryInput(kEndPosition, endVacant);
  if (startVacant && endVacant) {
    error = "You must use at least one Input of: \"Start Position\" or \"End Position\".";
    return false;
  }
  if (runTime && !startVacant && !lengthVacant && !endVacant) {
    error = "You cannot use three or more Inputs of: \"Start Position\", \"End Position\" and \"Length\".";
    return false;
  }
  return true;
}

// The decimal digits of a positive number, written from the front; their count.
std::size_t Decimal(int n, char (&digits)[12]) {
  char reversed[12];
  std::size_t length = 0;
  do {
    reversed[length++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0 && length < sizeof reversed);
  for (std::size_t i = 0; i < length; ++i) digits[i] = reversed[length - 1 - i];
  return length;
}

// Every channel of a Multi Concat node gets its length either as a time or
// as a factor of its wave's own length.
bool CheckConcatLengths(const TSountoryBothtimeNode& node, std::string& error, bool runTime) {
  const int count = node.GetGroupInstanceCount(kConcatChannel);
  // The names of channel i; the buffers keep their room from call to call.
  thread_local std::string time;
  thread_local std::string factor;
  for (int i = 1; i <= count; ++i) {
    char digits[12];
    const std::size_t length = Decimal(i, digits);
    time.assign("Length Time ").append(digits, length);
    factor.assign("Length Factor ").append(digits, length);
    if (!node.CheckExactlyOneOfTwo(time, factor, error, runTime)) return false;
  }
  return true;
}

}  // namespace

bool CheckBuiltinInputs(const TSountoryBothtimeNodeBuiltin& node, std::string& error, bool runTime) {
  using S = const std::string&;
  const auto one = [&](S a, S b) { return node.CheckExactlyOneOfTwo(a, b, error, runTime); };
  const auto oneOfThree = [&](S a, S b, S c) { return node.CheckExactlyOneOfThree(a, b, c, error, runTime); };
  const auto atMostOne = [&](S a, S b) { return node.CheckAtMostOneOfTwo(a, b, error); };
  switch (node.GetAction()) {
    case builtinVolume:
      return one(kFactor, kEnvelope);
    case builtinBalance:
      return one(kAngle, kEnvelope);
    case builtinRollIn:
      return one(kPositionRollBegin, kPositionRollEnd);
    case builtinChangeLength:
      return one(kLength, kLengthFactor);
    case builtinRollOut:
    case builtinTempoPitch:
      return oneOfThree(kLength, kLengthFactor, kCount);
    case builtinBlock:
      return atMostOne(kCountHorizontal, kTimeHorizontal) && atMostOne(kCountVertical, kHeight);
    case builtinLowFilter:
    case builtinHighFilter:
    case builtinHighLowFilter:
      return one(kFrequency, kEnvelope);
    case builtinResonantFilter:
    case builtinNotchFilter:
      return one(kFrequency, kFrequencyEnvelope) && one(kFrequencyWidth, kFrequencyWidthEnvelope);
    case builtinPeriodEcho:
      return one(kVolume, kVolumeEnvelope);
    case builtinMakeBlock:
    case builtinMakeTriangle:
    case builtinCreateBlock:
    case builtinCreateTriangle:
      return one(kMiddle, kMiddleEnvelope) && one(kLength, kCount);
    case builtinMakeSinus:
    case builtinCreateSinus:
      return one(kLength, kCount);
    case builtinPosToTimeAtWave:
    case builtinTimeToPosAtWave:
      return one(kWave, kSampleFreq);
    case builtinPointInWave:
      // Its template has no "Time": "Wave Position" must be used.
      return one(kWavePosition, kTime);
    case builtinMultiConcat:
      return CheckConcatLengths(node, error, runTime);
    case builtinSubString:
      return CheckSubString(node, error, runTime);
    default:
      return true;
  }
}
