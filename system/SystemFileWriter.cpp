/*
 * Writes a system as JSON by joining text fragments from the top down, which fixes the field order
 * and the line layout. Only strings go through the JSON library, for quoting and escaping. The
 * field names must stay in step with those ParseSystem accepts, since it refuses unknown ones.
 */
#include <karvo/system/SystemFile.h>

#include <nlohmann/json.hpp>

#include <karvo/platform/Numerics.h>
#include <karvo/platform/Utf8.h>

#include <cstdio>

namespace karvo {

namespace {

// dump() throws on invalid UTF-8, hence the replacement first.
std::string Quoted(const std::string& Text) {
    return nlohmann::json(ReplaceInvalidUtf8(Text)).dump();
}

std::string Number(float Value) {
    return ShortestText(Value);
}

std::string ColorText(TColor Color) {
    std::string Name;
    if (ColorToIdent(Color, Name)) return Quoted(Name);
    // Red is in the lowest byte, so 0xFF8000 is written as "#0080FF".
    const auto Bgr = static_cast<std::uint32_t>(Color);
    char Rgb[8];
    std::snprintf(Rgb, sizeof Rgb, "#%02X%02X%02X", Bgr & 0xFF, (Bgr >> 8) & 0xFF,
                  (Bgr >> 16) & 0xFF);
    return Quoted(Rgb);
}

std::string Fractions(const TFractions& F, const TFirstRanges& Ranges) {
    const auto Unit = [&](TUnit U) {
        const TBarRange& R = Ranges[std::size_t(U)];
        // Both ends are written or neither, as the reader demands.
        const std::string Range =
            R.Has() ? ", \"firstLow\": " + Number(R.Low()) + ", \"firstHigh\": " + Number(R.High())
                    : "";
        return "{\"first\": " + Number(F[srFirst][U]) + ", \"second\": " + Number(F[srSecond][U]) +
               Range + "}";
    };
    // No braces around the pair: a share adds its own, while a component lists these fields beside
    // its name and colour.
    return "\"mole\": " + Unit(unMole) + ", \"mass\": " + Unit(unMass);
}

} // namespace

std::string SystemFileText(const TSystem& System) {
    std::string Out = "{\n";
    Out += "  \"version\": 1,\n";
    Out += "  \"title\": " + Quoted(System.Title) + ",\n";
    Out += "  \"temperatures\": {\"first\": " + std::to_string(System.Temperatures[srFirst]) +
           ", \"second\": " + std::to_string(System.Temperatures[srSecond]) + "},\n";
    Out += "  \"phases\": [\n";
    for (std::size_t P = 0; P < System.Phases.size(); ++P) {
        const TPhase& Phase = System.Phases[P];
        Out += "    {\n";
        Out += "      \"name\": " + Quoted(Phase.Name) + ",\n";
        Out += "      \"color\": " + ColorText(Phase.Color) + ",\n";
        Out += "      \"share\": {" + Fractions(Phase.Share, Phase.ShareRanges) + "},\n";
        Out += "      \"components\": [\n";
        for (std::size_t K = 0; K < Phase.Components.size(); ++K) {
            const TPhaseComponent& C = Phase.Components[K];
            Out += "        {\"name\": " + Quoted(C.Name) + ", \"color\": " + ColorText(C.Color) +
                   ", " + Fractions(C.Fractions, C.FirstRanges) + "}";
            // JSON allows no comma after the last element.
            Out += K + 1 < Phase.Components.size() ? ",\n" : "\n";
        }
        Out += "      ]\n";
        Out += P + 1 < System.Phases.size() ? "    },\n" : "    }\n";
    }
    Out += "  ]\n}\n";
    return Out;
}

} // namespace karvo
