// The reference algorithm (M.F. Porter, 1980, in the form of its published C
// implementation, including its two departures: "bli" → "ble" and "logi" →
// "log"). It works on bytes; only a to z are letters, anything else counts
// as a consonant.
#include "core/richtext/PorterStemmer.h"

#include "core/richtext/Utf8.h"

#include <cstring>
#include <string_view>

namespace fb {
namespace {

// Stems in place over b_[0..k_], where k_ is the index of the last byte still in the word. j_
// marks the end of the stem found by the last successful ends call. run returns the final k_, and
// the caller cuts the string to k_ + 1 bytes.
class Stemmer {
public:
    explicit Stemmer(std::string& b) : b_(b), k_(int(b.size()) - 1) {}

    int run()
    {
        // Words of at most two bytes are left alone; an empty word gives -1.
        if (k_ <= 1)
            return k_;
        step1ab();
        // Step 1ab can shrink the word to one byte, and the later steps read at k_ - 1, so they
        // run only while at least two bytes remain.
        if (k_ > 0) {
            step1c();
            step2();
            step3();
            step4();
            step5();
        }
        return k_;
    }

private:
    bool cons(int i) const
    {
        switch (b_[std::size_t(i)]) {
        case 'a': case 'e': case 'i': case 'o': case 'u':
            return false;
        case 'y':
            // y is a consonant at the start or after a vowel, and a vowel after a consonant: in
            // "toy" it is a consonant, in "try" a vowel.
            return i == 0 ? true : !cons(i - 1);
        default:
            return true;
        }
    }

    // The number of vowel-consonant sequences in b[0..j].
    int m() const
    {
        // Example: over "oaten" the runs are oa-t and e-n, so the count is 2; over "tr" it is 0.
        int n = 0;
        int i = 0;
        while (true) {
            if (i > j_) return n;
            if (!cons(i)) break;
            ++i;
        }
        ++i;
        while (true) {
            while (true) {
                if (i > j_) return n;
                if (cons(i)) break;
                ++i;
            }
            ++i;
            ++n;
            while (true) {
                if (i > j_) return n;
                if (!cons(i)) break;
                ++i;
            }
            ++i;
        }
    }

    bool vowelInStem() const
    {
        for (int i = 0; i <= j_; ++i)
            if (!cons(i))
                return true;
        return false;
    }

    bool doubleConsonant(int j) const
    {
        // Two equal consonants ending at j, as in "hopp"; a j below 1 has no pair.
        if (j < 1 || b_[std::size_t(j)] != b_[std::size_t(j - 1)])
            return false;
        return cons(j);
    }

    // Consonant-vowel-consonant ending at i, the last consonant not w, x or y.
    bool cvc(int i) const
    {
        // Needs three bytes: "hop" qualifies, while "snow" fails on its final w.
        if (i < 2 || !cons(i) || cons(i - 1) || !cons(i - 2))
            return false;
        const char ch = b_[std::size_t(i)];
        return ch != 'w' && ch != 'x' && ch != 'y';
    }

    bool ends(std::string_view s)
    {
        const int length = int(s.size());
        // A suffix longer than the word never matches, which also keeps the memcmp start at or
        // after b_[0].
        if (length > k_ + 1)
            return false;
        if (std::memcmp(b_.data() + k_ - length + 1, s.data(), s.size()) != 0)
            return false;
        // On a match j_ is the last index before the suffix, which m, vowelInStem and setTo then
        // work on.
        j_ = k_ - length;
        return true;
    }

    void setTo(std::string_view s)
    {
        const std::size_t at = std::size_t(j_ + 1);
        // A replacement can be longer than the suffix it replaces ("at" becomes "ate"), so the
        // buffer may grow. Bytes past k_ are dropped by the caller's final resize.
        if (b_.size() < at + s.size())
            b_.resize(at + s.size());
        std::memcpy(b_.data() + at, s.data(), s.size());
        k_ = j_ + int(s.size());
    }

    void replace(std::string_view s)
    {
        // The new suffix goes in only when the stem has m > 0: "relational" becomes "relate",
        // while "rational" stays, since "r" has m 0.
        if (m() > 0)
            setTo(s);
    }

    char at(int i) const { return b_[std::size_t(i)]; }

    void step1ab()
    {
        if (at(k_) == 's') {
            // Examples: "caresses" becomes "caress", "ponies" becomes "poni", "cats" becomes
            // "cat", and "caress" is kept because of its double s.
            if (ends("sses")) k_ -= 2;
            else if (ends("ies")) setTo("i");
            else if (at(k_ - 1) != 's') k_--;
        }
        if (ends("eed")) {
            // Examples: "agreed" becomes "agree", while "feed" stays because "f" has m 0.
            if (m() > 0) k_--;
        } else if ((ends("ed") || ends("ing")) && vowelInStem()) {
            // ed or ing is cut only when the stem left has a vowel: "plastered" becomes "plaster",
            // but "sing" stays.
            k_ = j_;
            if (ends("at")) setTo("ate");
            else if (ends("bl")) setTo("ble");
            else if (ends("iz")) setTo("ize");
            else if (doubleConsonant(k_)) {
                // A doubled consonant loses one byte unless it is l, s or z: "hopping" becomes
                // "hop", and "falling" becomes "fall".
                k_--;
                const char ch = at(k_);
                if (ch == 'l' || ch == 's' || ch == 'z') k_++;
            } else if (m() == 1 && cvc(k_)) {
                // A short consonant-vowel-consonant stem gets an e: "filing" becomes "fil" and
                // then "file".
                setTo("e");
            }
        }
    }

    void step1c()
    {
        if (ends("y") && vowelInStem())
            b_[std::size_t(k_)] = 'i';
    }

    void step2()
    {
        // Dispatches on the second-to-last byte so that only suffixes that could match are tried.
        switch (at(k_ - 1)) {
        case 'a':
            if (ends("ational")) { replace("ate"); break; }
            if (ends("tional")) { replace("tion"); break; }
            break;
        case 'c':
            if (ends("enci")) { replace("ence"); break; }
            if (ends("anci")) { replace("ance"); break; }
            break;
        case 'e':
            if (ends("izer")) { replace("ize"); break; }
            break;
        case 'l':
            if (ends("bli")) { replace("ble"); break; }
            if (ends("alli")) { replace("al"); break; }
            if (ends("entli")) { replace("ent"); break; }
            if (ends("eli")) { replace("e"); break; }
            if (ends("ousli")) { replace("ous"); break; }
            break;
        case 'o':
            if (ends("ization")) { replace("ize"); break; }
            if (ends("ation")) { replace("ate"); break; }
            if (ends("ator")) { replace("ate"); break; }
            break;
        case 's':
            if (ends("alism")) { replace("al"); break; }
            if (ends("iveness")) { replace("ive"); break; }
            if (ends("fulness")) { replace("ful"); break; }
            if (ends("ousness")) { replace("ous"); break; }
            break;
        case 't':
            if (ends("aliti")) { replace("al"); break; }
            if (ends("iviti")) { replace("ive"); break; }
            if (ends("biliti")) { replace("ble"); break; }
            break;
        case 'g':
            if (ends("logi")) { replace("log"); break; }
            break;
        default:
            break;
        }
    }

    void step3()
    {
        // Dispatches on the last byte. An empty replacement removes the suffix when m > 0:
        // "hopeful" becomes "hope".
        switch (at(k_)) {
        case 'e':
            if (ends("icate")) { replace("ic"); break; }
            if (ends("ative")) { replace(""); break; }
            if (ends("alize")) { replace("al"); break; }
            break;
        case 'i':
            if (ends("iciti")) { replace("ic"); break; }
            break;
        case 'l':
            if (ends("ical")) { replace("ic"); break; }
            if (ends("ful")) { replace(""); break; }
            break;
        case 's':
            if (ends("ness")) { replace(""); break; }
            break;
        default:
            break;
        }
    }

    void step4()
    {
        // A case without a matching suffix returns at once. A match falls through to the m > 1
        // test, as when "revival" becomes "reviv".
        switch (at(k_ - 1)) {
        case 'a':
            if (ends("al")) break;
            return;
        case 'c':
            if (ends("ance") || ends("ence")) break;
            return;
        case 'e':
            if (ends("er")) break;
            return;
        case 'i':
            if (ends("ic")) break;
            return;
        case 'l':
            if (ends("able") || ends("ible")) break;
            return;
        case 'n':
            if (ends("ant") || ends("ement") || ends("ment") || ends("ent")) break;
            return;
        case 'o':
            // ion goes only after s or t, and j_ >= 0 keeps a bare "ion" from reading before the
            // word: "adoption" becomes "adopt".
            if (ends("ion") && j_ >= 0 && (at(j_) == 's' || at(j_) == 't')) break;
            if (ends("ou")) break;
            return;
        case 's':
            if (ends("ism")) break;
            return;
        case 't':
            if (ends("ate") || ends("iti")) break;
            return;
        case 'u':
            if (ends("ous")) break;
            return;
        case 'v':
            if (ends("ive")) break;
            return;
        case 'z':
            if (ends("ize")) break;
            return;
        default:
            return;
        }
        if (m() > 1)
            k_ = j_;
    }

    void step5()
    {
        // Step 5 measures the whole word, final e included, so j_ is set to k_ first.
        j_ = k_;
        if (at(k_) == 'e') {
            const int a = m();
            // Examples: "probate" becomes "probat", "cease" becomes "ceas", and "rate" keeps its e
            // because "rat" ends consonant-vowel-consonant.
            if (a > 1 || (a == 1 && !cvc(k_ - 1)))
                k_--;
        }
        // A final double l is cut when m > 1: "controll" becomes "control".
        if (at(k_) == 'l' && doubleConsonant(k_) && m() > 1)
            k_--;
    }

    // Refers to the caller's string, so stemFromString sees the resizes and in-place writes.
    std::string& b_;
    int k_;
    int j_ = 0;
};

// Removes leading and trailing code points for which drop returns true, decoding UTF-8 with
// nextCodePoint.
std::string_view trimmed(std::string_view text, bool (*drop)(char32_t))
{
    // From the front: skip whole code points while they are to be dropped.
    while (!text.empty()) {
        std::size_t next = 0;
        if (!drop(nextCodePoint(text, next)))
            break;
        text.remove_prefix(next);
    }
    // From the back: find the start of the last code point.
    while (!text.empty()) {
        std::size_t start = text.size() - 1;
        // Steps back over at most three continuation bytes to the lead byte of the last code
        // point.
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 && text.size() - start < 4)
            --start;
        std::size_t next = start;
        const char32_t c = nextCodePoint(text, next);
        if (next != text.size()) {
            // A malformed tail: its last byte stands alone.
            start = text.size() - 1;
            next = start;
            if (!drop(nextCodePoint(text, next)))
                break;
        } else if (!drop(c)) {
            break;
        }
        text.remove_suffix(text.size() - start);
    }
    return text;
}

} // namespace

std::string PorterStemmer::stemFromString(const std::string& word)
{
    std::string lower = word;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    // White space is trimmed before punctuation, so " \"Measures,\" " yields "measures". The
    // 255-byte cap bounds the buffer the stemmer works on.
    std::string b(trimmed(trimmed(lower, isWhiteSpace), isPunctuation).substr(0, 255));
    const int k = Stemmer(b).run();
    // Keeps k + 1 bytes; when run returns -1 for an empty word, the result is empty.
    b.resize(std::size_t(k + 1));
    return b;
}

} // namespace fb
