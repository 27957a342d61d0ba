// Real arithmetic with the faults of a trapping floating-point unit, and the integer
// conversions of the drawing code. Every operation here either gives a value or throws an
// EMathError; none has undefined behaviour.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace karvo {

class EMathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
/// Division of a non-zero finite value by zero.
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};
/// An operation without a meaningful result: 0/0, inf - inf, inf * 0, any NaN operand, or a
/// rounding whose result does not fit its integer.
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};
/// A finite computation whose result is too large for its type.
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

/// 80-bit extended precision (64-bit significand) real whose operators trap like the FPU
/// with its invalid-operation, division-by-zero and overflow exceptions enabled.
class Extended {
public:
    constexpr Extended() = default;
    /// @name Conversions
    ///@{

    /// V as it is: every integer and float of these types is held exactly.
    constexpr Extended(long double V) : FValue(V) {}
    constexpr Extended(double V) : FValue(V) {}
    constexpr Extended(float V) : FValue(V) {}
    constexpr Extended(int V) : FValue(V) {}
    constexpr Extended(long V) : FValue(V) {}
    constexpr Extended(long long V) : FValue(V) {}
    constexpr Extended(unsigned V) : FValue(V) {}
    ///@}

    /// The value held, unchecked.
    constexpr long double Value() const { return FValue; }

    /// @name Arithmetic
    ///@{

    /// EInvalidOp for a NaN operand or a result without meaning (0/0, inf - inf, inf * 0),
    /// EZeroDivide for a finite non-zero value over zero, EOverflow when finite operands give an
    /// infinite result.
    friend Extended operator+(Extended A, Extended B);
    friend Extended operator-(Extended A, Extended B);
    friend Extended operator*(Extended A, Extended B);
    friend Extended operator/(Extended A, Extended B);
    friend Extended operator-(Extended A);
    ///@}

    /// @name Comparisons
    ///@{

    /// Comparisons of a NaN raise EInvalidOp, as an ordered compare on the FPU does.
    friend bool operator<(Extended A, Extended B);
    friend bool operator>(Extended A, Extended B);
    friend bool operator<=(Extended A, Extended B);
    friend bool operator>=(Extended A, Extended B);
    ///@}

private:
    long double FValue = 0;
};

Extended Sqrt(Extended X); ///< raises EInvalidOp for a negative or NaN argument
Extended Abs(Extended X);

/// Round to the nearest integer, ties to even; EInvalidOp when X is NaN, infinite or outside
/// the 64-bit range.
std::int64_t Round(Extended X);
/// Truncate toward zero; EInvalidOp as Round.
std::int64_t Trunc(Extended X);
/// The 32-bit value of a 64-bit integer; EInvalidOp when it does not fit.
std::int32_t ToInteger(std::int64_t X);
/// A value held in double precision, as a double variable holds it; EOverflow when a finite
/// value is too large for a double.
double ToDouble(Extended X);

/// The shortest text that reads back as the same float, as std::to_chars writes it: "50",
/// "1e+38", "0.1", "nan", "-inf".
std::string ShortestText(float Value);

} // namespace karvo
