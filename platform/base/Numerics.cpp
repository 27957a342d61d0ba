#include <karvo/platform/Numerics.h>

#include <cfloat>
#include <charconv>
#include <cmath>

namespace karvo {

namespace {

void CheckOperands(long double A, long double B) {
    if (std::isnan(A) || std::isnan(B)) throw EInvalidOp();
}

// The result of an operation on A and B: NaN means an invalid operation, an infinity from
// finite operands an overflow.
Extended Checked(long double R, long double A, long double B) {
    if (std::isnan(R)) throw EInvalidOp();
    if (std::isinf(R) && std::isfinite(A) && std::isfinite(B)) throw EOverflow();
    return Extended(R);
}

// Both bounds are exact in long double: -2^63 is representable, 2^63 is the first value out.
constexpr long double Int64Low = -9223372036854775808.0L;
constexpr long double Int64High = 9223372036854775808.0L;

std::int64_t ToInt64(long double R) {
    if (!(R >= Int64Low && R < Int64High)) throw EInvalidOp();
    return static_cast<std::int64_t>(R);
}

} // namespace

Extended operator+(Extended A, Extended B) {
    CheckOperands(A.FValue, B.FValue);
    return Checked(A.FValue + B.FValue, A.FValue, B.FValue);
}

Extended operator-(Extended A, Extended B) {
    CheckOperands(A.FValue, B.FValue);
    return Checked(A.FValue - B.FValue, A.FValue, B.FValue);
}

Extended operator*(Extended A, Extended B) {
    CheckOperands(A.FValue, B.FValue);
    return Checked(A.FValue * B.FValue, A.FValue, B.FValue);
}

Extended operator/(Extended A, Extended B) {
    CheckOperands(A.FValue, B.FValue);
    if (B.FValue == 0) {
        if (A.FValue == 0) throw EInvalidOp();
        if (std::isfinite(A.FValue)) throw EZeroDivide();
    }
    return Checked(A.FValue / B.FValue, A.FValue, B.FValue);
}

Extended operator-(Extended A) {
    if (std::isnan(A.FValue)) throw EInvalidOp();
    return Extended(-A.FValue);
}

bool operator<(Extended A, Extended B) {
    CheckOperands(A.FValue, B.FValue);
    return A.FValue < B.FValue;
}
bool operator>(Extended A, Extended B) {
    return B < A;
}
bool operator<=(Extended A, Extended B) {
    return !(B < A);
}
bool operator>=(Extended A, Extended B) {
    return !(A < B);
}

Extended Sqrt(Extended X) {
    const long double V = X.Value();
    if (std::isnan(V) || V < 0) throw EInvalidOp();
    return Extended(std::sqrt(V));
}

Extended Abs(Extended X) {
    if (std::isnan(X.Value())) throw EInvalidOp();
    return Extended(std::fabs(X.Value()));
}

std::int64_t Round(Extended X) {
    // rint rounds in the current mode, which is never changed: to nearest, ties to even. It
    // may set the inexact flag, which nothing traps or reads, and is far cheaper than
    // nearbyint, which saves and restores the floating-point environment around it.
    return ToInt64(std::rint(X.Value()));
}

std::int64_t Trunc(Extended X) {
    return ToInt64(std::trunc(X.Value()));
}

std::int32_t ToInteger(std::int64_t X) {
    if (X < INT32_MIN || X > INT32_MAX) throw EInvalidOp();
    return static_cast<std::int32_t>(X);
}

double ToDouble(Extended X) {
    const long double V = X.Value();
    if (std::isfinite(V) && std::fabs(V) > DBL_MAX) {
        // Values within half an ulp of the largest double still round to it.
        const long double Limit = DBL_MAX + std::ldexp(1.0L, DBL_MAX_EXP - DBL_MANT_DIG - 1);
        if (std::fabs(V) >= Limit) throw EOverflow();
        return V < 0 ? -DBL_MAX : DBL_MAX;
    }
    return static_cast<double>(V);
}

std::string ShortestText(float Value) {
    char Buffer[32];
    const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
    return std::string(Buffer, Result.ptr);
}

} // namespace karvo
