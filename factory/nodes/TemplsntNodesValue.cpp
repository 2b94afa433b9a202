// The templates of the actions on values: arithmetic, comparisons, extremes
// and means over a group of operands, the functions of advanced mathematics,
// the logic of Booleans, and the measurements of a wave.
#include "factory/nodes/TemplsntNodeContent.h"

using namespace node_content;

namespace {

// Declares the result under the one name that most computing actions here share. The domain stays
// unrestricted unless a caller narrows it, as the logarithmic mean and the root do.
void Expression(TTemplateSountoryNode& t, int type, int domain = VDAllValues) {
  Out(t, "Expression", 0.5, type, domain);
}

// The operand actions whose operands are a group, and those with fixed ones.
bool AddArithmetic(TTemplateSountoryNode& t, const TSharedNodeGroups& g) {
  // Every case adds its whole content and returns true; an action not listed falls to the default
  // and returns false with nothing added. The caller relies on this, since it then offers the same
  // template to the next family.
  switch (t.GetAction()) {
    case builtinPlus:
    case builtinMultiply:
      InGroup(t, g.operand, 1000.0, 2, 0);
      Expression(t, GHDAllComputable);
      return true;
    case builtinMinus:
    case builtinDivide:
      In(t, "Operand 1", 0.25, GHDAllComputable, VDAllValues, M);
      // Minus and Divide share this body, so the action is tested again here: zero is ruled out as
      // a divisor but stays a valid number to subtract.
      In(t, "Operand 2", 0.75, GHDAllComputable, t.GetAction() == builtinDivide ? VDNotZero : VDAllValues, M);
      Expression(t, GHDAllComputable);
      return true;
    case builtinUnequal:
    case builtinEqual:
    case builtinGreater:
    case builtinGreaterEqual:
    case builtinLesser:
    case builtinLesserEqual:
      // Comparisons and extremes draw on operandAllValues, not on the operand group of the sums.
      // The two kinds differ in the result: a comparison yields a Boolean, an extreme yields
      // GHDAllValue like its operands.
      InGroup(t, g.operandAllValues, 1000.0, 2, 0);
      Expression(t, GHDBoolean);
      return true;
    case builtinMinimum:
    case builtinMaximum:
      InGroup(t, g.operandAllValues, 1000.0, 2, 0);
      Expression(t, GHDAllValue);
      return true;
    case builtinAbs:
      In(t, "Operand", 0.5, GHDAllComputable, VDAllValues, M);
      // Both signs are offered side by side, each held to its own domain. For an operand of -3 the
      // first output has room for 3 and the second for -3.
      Out(t, "Expression Positive", 0.2, GHDAllComputable, VDPositive);
      Out(t, "Expression Negative", 0.8, GHDAllComputable, VDNegative);
      return true;
    case builtinDivideWithRemainer:
      In(t, "Numerator", 0.2, GHDAllComputable, VDAllValues, M);
      // Stricter than the divisor of Divide: a negative denominator is excluded here as well as
      // zero.
      In(t, "Denominator", 0.8, GHDAllComputable, VDPositiveNotZero, M);
      Out(t, "Quotient Whole", 0.2, GHDInteger, VDPositive);
      Out(t, "Remaining", 0.8, GHDAllComputable, VDPositive);
      return true;
    case builtinMeanValue:
      InGroup(t, g.operandMean, 1000.0, 1, 0);
      Expression(t, GHDAllComputable);
      return true;
    case builtinLogMeanValue:
      InGroup(t, g.operandMean, 1000.0, 1, 0);
      // The operands are the same group as for the plain mean, but the result is limited to values
      // above zero, which suits a mean taken over logarithms.
      Expression(t, GHDAllComputable, VDPositiveNotZero);
      return true;
    case builtinRandomValue:
      In(t, "Range Begin", 0.25, GHDAllComputable, VDAllValues, M);
      In(t, "Range End", 0.45, GHDAllComputable, VDAllValues, M);
      In(t, "Logaritmic", 0.8, GHDBoolean, VDAllValues, M);
      Expression(t, GHDAllComputable);
      return true;
    case builtinConvertFactor2Integer:
      In(t, "Factor", 0.2, GHDFactor, VDAllValues, M);
      // The ways of rounding are separate flags, not one choice, and each is declared with the
      // default 0. For 2.5 the ceiling is 3 and the floor is 2; for -2.5 they are -2 and -3, which
      // is why rounding toward or away from zero needs flags of its own.
      InDefault(t, "Ceiling", 0.5, GHDBoolean, VDAllValues, M, 0);
      InDefault(t, "Floor", 0.6, GHDBoolean, VDAllValues, M, 0);
      InDefault(t, "Toward Zero", 0.7, GHDBoolean, VDAllValues, M, 0);
      InDefault(t, "Away From Zero", 0.8, GHDBoolean, VDAllValues, M, 0);
      Out(t, "Integer", 0.5, GHDInteger);
      return true;
    default:
      return false;
  }
}

// The optional factor of the functions that take one.
void OptionalFactor(TTemplateSountoryNode& t, double position) {
  // The position is a parameter because the functions lay out their inputs differently: 0.75 after
  // a lone angle, 0.5 in the tangent, 0.8 after a pair of operands.
  In(t, "Factor", position, GHDAllComputable, VDAllValues, O);
}

bool AddAdvanced(TTemplateSountoryNode& t) {
  switch (t.GetAction()) {
    case builtinSine:
    case builtinCosine:
      // Angles are typed GHDFactor here and in the output of the arc functions below. Keep the two
      // the same, so that the angle from one can serve as the angle of the other.
      In(t, "Angle", 0.25, GHDFactor, VDAllValues, M);
      OptionalFactor(t, 0.75);
      Expression(t, GHDAllComputable);
      return true;
    case builtinTangent:
      In(t, "Angle", 0.2, GHDFactor, VDAllValues, M);
      OptionalFactor(t, 0.5);
      // The tangent grows without bound near its poles, so it alone among these functions takes
      // limits, flagged like the optional factor.
      In(t, "Max", 0.7, GHDAllComputable, VDAllValues, O);
      In(t, "Min", 0.8, GHDAllComputable, VDAllValues, O);
      Expression(t, GHDAllComputable);
      return true;
    case builtinArcSine:
    case builtinArcCosine:
    case builtinArcTangent:
      In(t, "Expression", 0.25, GHDAllComputable, VDAllValues, M);
      In(t, "Factor Repricoke", 0.75, GHDAllComputable, VDAllValues, O);
      Out(t, "Angle", 0.5, GHDFactor);
      return true;
    case builtinPower:
      In(t, "Base", 0.25, GHDNoUnit, VDAllValues, M);
      In(t, "Exponent", 0.45, GHDNoUnit, VDAllValues, M);
      OptionalFactor(t, 0.8);
      Expression(t, GHDAllComputable);
      return true;
    case builtinRoot:
      // A root is a power with the inverse exponent: base 8 with root 3 is 8 to the power 1/3,
      // which is 2. A root of 0 would need 1/0, hence VDNotZero, and the base is kept from going
      // negative.
      In(t, "Base", 0.25, GHDNoUnit, VDPositive, M);
      In(t, "Root", 0.45, GHDNoUnit, VDNotZero, M);
      OptionalFactor(t, 0.8);
      Expression(t, GHDAllComputable, VDPositive);
      return true;
    case builtinLog:
      In(t, "Base", 0.25, GHDNoUnit, VDOneMore, M);
      // A logarithm has no real value at zero or below, so X must lie above zero. With base 2 and
      // X 8 the logarithm is 3.
      In(t, "X", 0.45, GHDNoUnit, VDPositiveNotZero, M);
      OptionalFactor(t, 0.8);
      Expression(t, GHDAllComputable);
      return true;
    case builtinGaussianRandomValue:
      In(t, "Mean", 0.25, GHDAllComputable, VDAllValues, M);
      In(t, "Std Dev", 0.5, GHDAllComputable, VDPositive, M);
      In(t, "Max Dev", 0.75, GHDAllComputable, VDPositive, O);
      Expression(t, GHDAllComputable);
      return true;
    case builtinModuloInRange:
      In(t, "Value", 0.3, GHDAllComputable, VDAllValues, M);
      In(t, "Range Begin", 0.6, GHDAllComputable, VDAllValues, M);
      In(t, "Range End", 0.8, GHDAllComputable, VDAllValues, M);
      // One reduction seen from three sides. In plain arithmetic, 370 in a range from 0 to 360
      // holds 1 whole step and leaves 10.
      Out(t, "Whole Steps", 0.2, GHDInteger);
      Out(t, "Remainder", 0.5, GHDAllComputable);
      Out(t, "Put in Range", 0.8, GHDAllComputable);
      return true;
    case builtinConvertRange:
      In(t, "Value", 0.2, GHDAllComputable, VDAllValues, M);
      In(t, "Range Input Begin", 0.4, GHDAllComputable, VDAllValues, M);
      In(t, "Range Input End", 0.5, GHDAllComputable, VDAllValues, M);
      In(t, "Range Output Begin", 0.7, GHDAllComputable, VDAllValues, M);
      In(t, "Range Output End", 0.8, GHDAllComputable, VDAllValues, M);
      // The output bears the same name as the first input, so the name alone does not tell which
      // of the two is meant.
      Out(t, "Value", 0.5, GHDAllComputable);
      return true;
    default:
      return false;
  }
}

// Not is tested first because it has a single fixed operand; the other operators share a group.
// Both paths meet at the Boolean result below.
bool AddBoolean(TTemplateSountoryNode& t, const TSharedNodeGroups& g) {
  const int action = t.GetAction();
  if (action == builtinNot) {
    In(t, "Operand", 0.5, GHDBoolean, VDAllValues, M);
  } else if (action >= builtinAnd && action <= builtinImp) {
    // The test relies on the enumerators from builtinAnd to builtinImp being a closed run of
    // Boolean operators. An action of another kind inserted between them would get Boolean
    // operands here without a warning.
    InGroup(t, g.operandBoolean, 1000.0, 2, 0);
  } else {
    return false;
  }
  Expression(t, GHDBoolean);
  return true;
}

// Measurements of a wave and conversions between positions, times and values.
bool AddWaveMeasurement(TTemplateSountoryNode& t) {
  switch (t.GetAction()) {
    case builtinGetWaveProperties:
      In(t, "Wave", 0.5, GHDWave, VDAllValues, M);
      Out(t, "Sample Frequency", 0.1, GHDWaveSampleFrequency);
      Out(t, "Bytes Per Sample", 0.3, GHDWaveBytesPerSample);
      Out(t, "Mono Stereo", 0.5, GHDWaveMonoStereo);
      Out(t, "Length", 0.7, GHDTime, VDPositive);
      Out(t, "Position End", 0.8, GHDWavePos);
      return true;
    case builtinWaveStatistics:
      In(t, "Wave", 0.3, GHDWave, VDAllValues, M);
      In(t, "Position Begin", 0.7, GHDWavePos, VDAllValues, O);
      In(t, "Position End", 0.9, GHDWavePos, VDAllValues, O);
      Out(t, "Peak High", 0.1, GHDWaveValue);
      Out(t, "Peak Low", 0.5, GHDWaveValue);
      Out(t, "Peak Absolute", 0.9, GHDWaveValue);
      return true;
    case builtinPosToTimeAtWave:
      // Converting needs a sample rate, which a wave or a bare frequency can supply, so neither is
      // flagged like the position itself. At 44100 samples per second, 22050 samples last 0.5
      // seconds.
      In(t, "Wave", 0.3, GHDWave, VDAllValues, O);
      In(t, "Sample Freq", 0.5, GHDWaveSampleFrequency, VDAllValues, O);
      In(t, "Wave Position", 0.8, GHDWavePos, VDAllValues, M);
      Out(t, "Time", 0.5, GHDTime, VDPositive);
      return true;
    case builtinTimeToPosAtWave:
      In(t, "Wave", 0.3, GHDWave, VDAllValues, O);
      In(t, "Sample Freq", 0.5, GHDWaveSampleFrequency, VDAllValues, O);
      // The reverse of the case above: the time keeps the type and domain it has there as an
      // output, so the result of one conversion fits the other.
      In(t, "Time", 0.8, GHDTime, VDPositive, M);
      Out(t, "Wave Position", 0.5, GHDWavePos);
      return true;
    case builtinPointInWave:
      In(t, "Wave", 0.2, GHDWave, VDAllValues, M);
      In(t, "Wave Position", 0.6, GHDWavePos, VDAllValues, O);
      Out(t, "Wave Value Middle", 0.2, GHDWaveValue);
      Out(t, "Wave Value Left", 0.6, GHDWaveValue);
      Out(t, "Wave Value Right", 0.8, GHDWaveValue);
      return true;
    case builtinConvertWavePosAtWave:
      In(t, "Wave", 0.3, GHDWave, VDAllValues, M);
      In(t, "Wave Position", 0.7, GHDWavePos, VDAllValues, M);
      // The same place in three units. Halfway through a wave of 44100 samples at 44100 per
      // second, the count is 22050, the time 0.5 seconds and the factor 0.5.
      Out(t, "Position Count", 0.2, GHDWaveCount, VDPositive);
      Out(t, "Position Time", 0.5, GHDTime, VDPositive);
      Out(t, "Position Factor", 0.8, GHDFactor, VDPositive);
      return true;
    case builtinPointInEnvelope:
      In(t, "Wave", 0.1, GHDWave, VDAllValues, M);
      In(t, "Wave Position", 0.3, GHDWavePos, VDAllValues, M);
      In(t, "Value Up", 0.45, GHDAllComputable, VDAllValues, M);
      In(t, "Value Down", 0.55, GHDAllComputable, VDAllValues, M);
      InDefault(t, "Value Distribution", 0.8, GHDValueDistribution, VDAllValues, M, 0);
      // These mirror the middle, left and right of builtinPointInWave, but take the general type
      // of Value Up and Value Down instead of GHDWaveValue.
      Out(t, "Value Middle", 0.2, GHDAllComputable);
      Out(t, "Value Left", 0.6, GHDAllComputable);
      Out(t, "Value Right", 0.8, GHDAllComputable);
      return true;
    default:
      return false;
  }
}

}  // namespace

// The chain stops at the first family that knows the action, so an action listed in two families
// would get only the content of the earlier one. The range test for Booleans comes after two
// switches and therefore never sees the actions these list. False means that no family added
// anything.
bool AddValueActionContent(TTemplateSountoryNode& t, const TSharedNodeGroups& g) {
  return AddArithmetic(t, g) || AddAdvanced(t) || AddBoolean(t, g) || AddWaveMeasurement(t);
}
