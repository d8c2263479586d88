/*
 * Tests the conversions between numbers, booleans, times and text, using fixed cases plus about
 * sixty thousand generated values for FloatToStr. The fixture swaps the global FormatSettings for
 * defaults around every test, so changing the separator in one test cannot affect another. Under
 * those defaults the decimal separator is a comma and grouping uses a dot, as the expected strings
 * show. Failed conversions throw ErroreConversione with an English message quoting the input as
 * given. Overloads taking an explicit separator or settings leave the global untouched.
 */
#include <gtest/gtest.h>
#include <limits>
#include <cstring>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>
#include "rtl/Errori.h"
#include "rtl/Numeri.h"

using namespace rtl;

namespace {

// Every test starts from the process defaults and leaves them as found.
class Numeri : public ::testing::Test {
protected:
    // The copy is restored in TearDown even when an expectation fails, because gtest always calls
    // TearDown.
    void SetUp() override { Salvate = FormatSettings; FormatSettings = TFormatSettings(); }
    void TearDown() override { FormatSettings = Salvate; }
    TFormatSettings Salvate;
};

TFormatSettings ConPunto()
{
    TFormatSettings s;
    s.DecimalSeparator = QLatin1Char('.');
    s.ThousandSeparator = QLatin1Char(',');
    return s;
}

} // namespace

TEST_F(Numeri, FloatToStrGeneralFormat)
{
    struct Caso { long double valore; const char *atteso; };
    // The general format keeps at most 15 significant digits and drops trailing zeros. It stays in
    // fixed notation while the rounded integer part has at most 15 digits and the value is at
    // least 1e-5; beyond that it writes mantissa, E, and an exponent with no plus sign or padding.
    // For example, 999999999999999.9 rounds to 16 digits, so it becomes 1E15.
    const Caso casi[] = {
        {0.0L, "0"},
        {12.5L, "12,5"},
        {-2.5L, "-2,5"},
        {1e20L, "1E20"},
        {1.5e-6L, "1,5E-6"},
        {-1.5e-7L, "-1,5E-7"},
        {1.0 / 3.0, "0,333333333333333"},
        {2.0 / 3.0, "0,666666666666667"},
        {1.0L / 3.0L, "0,333333333333333"},
        {0.1 + 0.2, "0,3"},
        {static_cast<long double>(0.1f), "0,100000001490116"},
        // at most 15 integer digits in fixed notation
        {999999999999999.0L, "999999999999999"},
        {1e14L, "100000000000000"},
        {1e15L, "1E15"},
        {1e16L, "1E16"},
        {1234567890123456.0L, "1,23456789012346E15"},
        {999999999999999.9, "1E15"},          // the carry adds a place
        {123456789012345.67, "123456789012346"},
        // smallest fixed value
        {0.00001L, "0,00001"},
        {-0.00001L, "-0,00001"},
        {0.000001L, "1E-6"},
        {0.0001234L, "0,0001234"},
        // half up on the 18-digit expansion, not on the exact binary value
        {0.1722716851215155, "0,172271685121516"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(FloatToStr(c.valore), QString::fromLatin1(c.atteso)) << static_cast<double>(c.valore);
    EXPECT_EQ(FloatToStr(12.5L, QLatin1Char('.')), QStringLiteral("12.5"));
    FormatSettings.DecimalSeparator = QLatin1Char('.');
    EXPECT_EQ(FloatToStr(1.5e-6L), QStringLiteral("1.5E-6"));
    // Even with a point as decimal separator, FloatToStr writes no thousands grouping.
    EXPECT_EQ(FloatToStr(1234.5L), QStringLiteral("1234.5"));   // never grouped
}

namespace {

// Significant digits and decimal exponent of a general-format text.
std::pair<std::string, int> CifreDelTesto(const QString &testo)
{
    std::string t = testo.toStdString();
    if (!t.empty() && t[0] == '-')
        t.erase(0, 1);
    int esponente = 0;
    if (const auto e = t.find('E'); e != std::string::npos) {
        esponente = std::stoi(t.substr(e + 1));
        t.erase(e);
    }
    const auto virgola = t.find(',');
    const int interi = static_cast<int>(virgola == std::string::npos ? t.size() : virgola);
    if (virgola != std::string::npos)
        t.erase(virgola, 1);
    const auto primo = t.find_first_not_of('0');
    esponente += interi - 1 - static_cast<int>(primo);
    t = t.substr(primo);
    t.erase(t.find_last_not_of('0') + 1);
    return {t, esponente};
}

// The same from the extended printf's 18 digits rounded half up to 15.
std::pair<std::string, int> CifreAttese(long double v)
{
    // %.17Le gives one digit, a point, 17 digits and the exponent from index 20. The 16th digit
    // rounds the first 15 half up, with the carry passing through nines. For 9.999999999999995e14
    // all 15 nines become zeros, a leading 1 is added and the exponent rises to 15, leaving "1"
    // once trailing zeros go.
    char testo[64];
    std::snprintf(testo, sizeof testo, "%.17Le", fabsl(v));
    std::string c = std::string(1, testo[0]) + std::string(testo + 2, 17);
    int esponente = std::atoi(testo + 20);
    const bool su = c[15] >= '5';
    c.resize(15);
    int k = 14;
    for (; su && k >= 0 && c[static_cast<size_t>(k)] == '9'; --k)
        c[static_cast<size_t>(k)] = '0';
    if (su && k < 0) {
        c = "1" + c;
        ++esponente;
    } else if (su) {
        ++c[static_cast<size_t>(k)];
    }
    c.erase(c.find_last_not_of('0') + 1);
    return {c, esponente};
}

} // namespace

// Random doubles of every magnitude, exact ties of the 18-digit expansion and values that only
// extended precision holds give the digits of the extended printf.
TEST_F(Numeri, FloatToStrDigitsMatchTheExtendedExpansion)
{
    // A fixed seed makes every run check the same values. Random bit patterns cover every
    // magnitude, skipping infinities, NaN and zero. Odd integers scaled by powers of two have
    // finite decimal expansions, so ties occur. Thirds in long double hold more precision than a
    // double.
    std::mt19937_64 caso(20240611);
    std::vector<long double> valori = {5e-324, 1.7976931348623157e308, 0.5, 1e-5, 9.999999999999995e14};
    for (int i = 0; i < 20000; ++i) {
        uint64_t bit = caso();
        double d;
        std::memcpy(&d, &bit, sizeof d);
        if (std::isfinite(d) && d != 0)
            valori.push_back(d);
        // odd multiples of powers of two: many exact decimal expansions, some ending on a tie
        valori.push_back(std::ldexp(static_cast<double>((caso() >> (24 + caso() % 40)) | 1), -static_cast<int>(caso() % 60)));
        valori.push_back(static_cast<long double>(caso() % 1000000) / 3.0L);
    }
    for (long double v : valori) {
        const QString testo = FloatToStr(v);
        // The sign is checked apart because CifreDelTesto strips it. ASSERT stops at the first
        // mismatch instead of reporting thousands.
        ASSERT_EQ(testo.startsWith(QLatin1Char('-')), v < 0) << testo.toStdString();
        ASSERT_EQ(CifreDelTesto(testo), CifreAttese(v)) << testo.toStdString();
    }
}

TEST_F(Numeri, FormatFloatPatterns)
{
    struct Caso { const char *formato; long double valore; const char *atteso; };
    // In the patterns, 0 is a digit place, a point marks where the decimal part begins, and a
    // comma turns on thousands grouping. Output uses the separators of the settings. Grouping
    // applies after rounding: 999.5 with ",0" rounds to 1000 and prints "1.000".
    const Caso casi[] = {
        {"0.00", 0.125L, "0,13"},
        {"0.00", -0.125L, "-0,13"},
        {"0.00", 1.005, "1,00"},       // 1.00499999999999989...
        {"0.00", -0.001L, "0,00"},     // rounds to zero: no sign
        {"0.00", 0.0L, "0,00"},
        {"0.00", 99.995, "100,00"},    // the carry crosses the point
        {"0", 2.5L, "3"},              // half up, unlike Round
        {"0", -2.5L, "-3"},
        {"0", 0.4L, "0"},
        {"0", -0.4L, "0"},
        {"0.0", 0.05L, "0,1"},
        {"0.000", 1234.5678L, "1234,568"},
        {"0.0000", 0.00004L, "0,0000"},
        {"0.0000", 0.00005L, "0,0001"},
        {"0.0000", 1e-20L, "0,0000"},
        {",0", 2100.0L, "2.100"},
        {",0", 999.5L, "1.000"},
        {",0", -1234567.0L, "-1.234.567"},
        {",0", 123.0L, "123"},
        {",0", 0.0L, "0"},
        {",0.0", 1234567.25L, "1.234.567,3"},
        {",0.0", 0.25L, "0,3"},
        {"0", 1e20L, "100000000000000000000"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(FormatFloat(QString::fromLatin1(c.formato), c.valore), QString::fromLatin1(c.atteso))
            << c.formato << " " << static_cast<double>(c.valore);

    // With ConPunto the roles swap: a point for decimals and a comma for groups, so 2100.04 gives
    // "2,100.0".
    const TFormatSettings punto = ConPunto();
    EXPECT_EQ(FormatFloat("0.00", 0.125L, punto), QStringLiteral("0.13"));
    EXPECT_EQ(FormatFloat("0.00", -0.125L, punto), QStringLiteral("-0.13"));
    EXPECT_EQ(FormatFloat(",0.0", 2100.04L, punto), QStringLiteral("2,100.0"));
}

TEST_F(Numeri, RoundHalvesToEvenTruncCuts)
{
    // Round sends exact halves to the even neighbour, so 172.5 gives 172 and 127.5 gives 128,
    // while Trunc drops the fraction toward zero.
    const std::pair<long double, int64_t> arrotondati[] = {
        {2.5L, 2}, {3.5L, 4}, {172.5L, 172}, {127.5L, 128}, {0.5L, 0}, {1.5L, 2},
        {-2.5L, -2}, {-3.5L, -4}, {-0.5L, 0}, {2.4999L, 2}, {2.5001L, 3}, {-2.6L, -3},
        {1e15L + 0.5L, 1000000000000000},
        // either side of the 2^62 bound of the fast path
        {0x1p62L - 0.5L, 4611686018427387904}, {-0x1p62L + 1.5L, -4611686018427387902},
        {0x1p62L + 0.5L, 4611686018427387904}, {-0x1p62L - 1.5L, -4611686018427387906},
        // beyond 64 bits (and NaN) the processor's conversion gives the smallest integer
        {-0x1p63L, INT64_MIN}, {0x1p63L, INT64_MIN}, {-1e30L, INT64_MIN},
        {std::numeric_limits<long double>::quiet_NaN(), INT64_MIN},
    };
    for (auto [v, atteso] : arrotondati) EXPECT_EQ(Round(v), atteso) << static_cast<double>(v);
    EXPECT_EQ(Trunc(2.9L), 2);
    EXPECT_EQ(Trunc(-2.9L), -2);
    EXPECT_EQ(Trunc(1e30L), INT64_MIN);
}

TEST_F(Numeri, StrToFloatAcceptsTheSeparatorInForce)
{
    struct Caso { const char *testo; double atteso; };
    // Surrounding spaces, a plus sign, a bare leading or trailing separator and a lower-case e are
    // accepted. Underflow gives zero, whereas overflow is rejected in the next test.
    // 9007199254740993 lies halfway between two doubles and must land on the even one, 2^53.
    const Caso casi[] = {
        {"12,5", 12.5}, {"1E20", 1e20}, {" -1,5e3 ", -1500.0}, {"+3", 3.0}, {"1,5E-3", 0.0015},
        {",5", 0.5}, {"7,", 7.0}, {"0,1", 0.1}, {"0,3", 0.3}, {"1e-400", 0.0},
        {"9007199254740993", 9007199254740992.0},    // tie goes to even
        {"2,2250738585072011e-308", 2.2250738585072011e-308},
    };
    for (const Caso &c : casi) EXPECT_EQ(StrToFloat(QString::fromLatin1(c.testo)), c.atteso) << c.testo;

    // Long digit strings take the same correctly rounded path.
    const std::string lungo = "0," + std::string(80, '3');
    EXPECT_EQ(StrToFloat(QString::fromStdString(lungo)), 1.0 / 3.0);

    EXPECT_EQ(StrToFloat("12.5", QLatin1Char('.')), 12.5);
    FormatSettings.DecimalSeparator = QLatin1Char('.');
    EXPECT_EQ(StrToFloat("12.5"), 12.5);
    EXPECT_THROW(StrToFloat("12,5"), ErroreConversione);
}

TEST_F(Numeri, StrToFloatRejectsOtherText)
{
    // The message quotes the text exactly as passed, spaces and empty text included.
    for (const char *testo : {"12.5", "1.000,5", "abc", "", " ", "1e", "1,2,3", "- 1", "1 2", ",", "e5",
                              "1e+", "0x10", "inf", "nan", "1e400", "12,5x"}) {
        try {
            StrToFloat(QString::fromLatin1(testo));
            ADD_FAILURE() << "accepted '" << testo << "'";
        } catch (const ErroreConversione &e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' is not a valid floating point value").arg(QLatin1String(testo)));
        }
    }
    EXPECT_THROW(StrToFloat(QStringLiteral("1,5\u20ac")), ErroreConversione);
}

TEST_F(Numeri, StrToFloatOfAFieldNamesTheFieldAndTheFormExpected)
{
    // TCampo pairs text with a field name; on failure the message gains a line naming the field
    // and showing an example written with the separator in force.
    EXPECT_EQ(StrToFloat(TCampo{"2,5", "Angle"}), 2.5);
    EXPECT_EQ(StrToFloat(TCampo{"2.5", "Angle"}, QLatin1Char('.')), 2.5);
    struct Caso {
        const char *testo;
        QChar separatore;
        const char *messaggio;
    };
    const Caso casi[] = {
        {"2.5", QLatin1Char(','),
         "'2.5' is not a valid floating point value\n"
         "Field \"Angle\": type a number such as 2,5 (decimal separator \",\")."},
        {"2,5", QLatin1Char('.'),
         "'2,5' is not a valid floating point value\n"
         "Field \"Angle\": type a number such as 2.5 (decimal separator \".\")."},
        {"", QLatin1Char(','),
         "'' is not a valid floating point value\n"
         "Field \"Angle\": type a number such as 2,5 (decimal separator \",\")."},
    };
    for (const Caso &c : casi) {
        FormatSettings.DecimalSeparator = c.separatore;
        try {
            StrToFloat(TCampo{c.testo, "Angle"});
            ADD_FAILURE() << "accepted '" << c.testo << "'";
        } catch (const ErroreConversione &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.messaggio));
        }
    }
}

TEST_F(Numeri, FastParsersAgreeWithStrToFloat)
{
    // ProvaStrToFloat reports failure by returning false instead of throwing, and on success must
    // give the very double StrToFloat gives, surrounding spaces included.
    const char *testi[] = {"12,5", "-0,1", "3,14159265358979323846", "1,5E3", "  42 ", "6,02214076e23",
                           "0,00001", "4,9e-324", "1,7976931348623157e308", "123456789,987654321"};
    for (const char *t : testi) {
        double v = -1;
        ASSERT_TRUE(ProvaStrToFloat(t, t + std::strlen(t), ',', v)) << t;
        EXPECT_EQ(v, StrToFloat(QString::fromLatin1(t))) << t;
    }
    double v = 0;
    for (const char *t : {"1.5", "", "abc", "1,5,", "1e999"})
        EXPECT_FALSE(ProvaStrToFloat(t, t + std::strlen(t), ',', v)) << t;
    const char *punto = "1.25";
    ASSERT_TRUE(ProvaStrToFloat(punto, punto + 4, '.', v));
    EXPECT_EQ(v, 1.25);
    // Only the given range is read.
    const char *campo = "2,5;7";
    ASSERT_TRUE(ProvaStrToFloat(campo, campo + 3, ',', v));
    EXPECT_EQ(v, 2.5);

    // The range ends before the semicolon, and the 32-bit minimum must parse without overflowing;
    // one past the maximum is rejected.
    int32_t n = 0;
    const char *intero = "-2147483648;";
    ASSERT_TRUE(ProvaStrToInt(intero, intero + 11, n));
    EXPECT_EQ(n, INT32_MIN);
    for (const char *t : {"2147483648", "1,0", "", "-", "12a"})
        EXPECT_FALSE(ProvaStrToInt(t, t + std::strlen(t), n)) << t;
}

TEST_F(Numeri, IntegerAndBooleanText)
{
    EXPECT_EQ(StrToInt("42"), 42);
    EXPECT_EQ(StrToInt(" -7 "), -7);
    EXPECT_EQ(StrToInt("+3"), 3);
    EXPECT_EQ(StrToInt("2147483647"), INT32_MAX);
    EXPECT_EQ(StrToInt("-2147483648"), INT32_MIN);
    for (const char *t : {"2147483648", "1,5", "", "abc"}) {
        try {
            StrToInt(QString::fromLatin1(t));
            ADD_FAILURE() << "accepted '" << t << "'";
        } catch (const ErroreConversione &e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(QLatin1String(t)));
        }
    }
    // StrToBool accepts true and false in any case, or an integer where zero is false and any
    // other value true; other words throw.
    EXPECT_TRUE(StrToBool("True"));
    EXPECT_TRUE(StrToBool("tRUE"));
    EXPECT_FALSE(StrToBool("FALSE"));
    EXPECT_FALSE(StrToBool("0"));
    EXPECT_TRUE(StrToBool("-1"));
    EXPECT_TRUE(StrToBool("2"));
    EXPECT_THROW(StrToBool("yes"), ErroreConversione);
    EXPECT_EQ(IntToStr(-5), QStringLiteral("-5"));
    EXPECT_EQ(IntToStr(int64_t(1) << 40), QStringLiteral("1099511627776"));
}

namespace {
// TDateTime counts days, so the time of day is seconds divided by 86400; this is 10:00:05.
TDateTime OraFissa() { return (10 * 3600 + 5) / 86400.0; }
}

TEST_F(Numeri, TimeAndElapsedText)
{
    // ImpostaOrologio replaces the clock Time reads. TimeToStr prints hh:mm:ss from the fractional
    // part only, dropping partial seconds and whole days, so 1.5 gives 12:00:00. Passing nullptr
    // restores the real clock, checked only as lying within one day.
    ImpostaOrologio(OraFissa);
    EXPECT_EQ(Time(), OraFissa());
    const TDateTime inizio = (10 * 3600 + 2) / 86400.0;
    EXPECT_EQ(TimeToStr(Time() - inizio), QStringLiteral("00:00:03"));
    EXPECT_EQ(TimeToStr(Time()), QStringLiteral("10:00:05"));
    EXPECT_EQ(TimeToStr(3.4 / 86400.0), QStringLiteral("00:00:03"));   // seconds are cut
    EXPECT_EQ(TimeToStr((13 * 3600 + 62) / 86400.0), QStringLiteral("13:01:02"));
    EXPECT_EQ(TimeToStr(1.5), QStringLiteral("12:00:00"));               // the date part is ignored
    ImpostaOrologio(nullptr);
    const TDateTime adesso = Time();
    EXPECT_GE(adesso, 0.0);
    EXPECT_LT(adesso, 1.0);
}
