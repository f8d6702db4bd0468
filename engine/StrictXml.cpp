/*
 * Reads stored XML text in one forward pass, without recursion, and builds JUCE's element tree
 * directly. Reader keeps a byte position into the text, a stack of elements whose end tag is still
 * to come, and the text gathered since the last tag. read() first checks the whole text once, then
 * reads an optional declaration, the root start tag, and content steps until the stack empties,
 * then only whitespace and comments. Each finished element goes to its parent's child list, or
 * becomes the root when nothing is open. Children are attached to their parent only when the
 * parent's end tag is read.
 */
#include "engine/StrictXml.h"

#include "engine/StoredXml.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace StrictXml
{
namespace
{
    // The four XML whitespace characters; hasControlCharacter uses this test, which is why tab,
    // line feed and carriage return are the only control characters allowed.
    bool isSpace (char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    // Names are ASCII: every name the plug-in writes is, and the framework's parser reads other
    // letters by the locale.
    bool isNameStart (char c) noexcept { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':'; }

    // Digits, '-' and '.' may follow the first character but not start a name: "a1" is a name,
    // "1a" is not.
    bool isNameChar (char c) noexcept { return isNameStart (c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

    // Checked once over the whole text in read(), so later steps never meet a control byte. Bytes
    // from 0x80 up are parts of UTF-8 sequences and pass, because each byte is compared as
    // unsigned.
    bool hasControlCharacter (std::string_view text) noexcept
    {
        return std::any_of (text.begin(), text.end(), [] (char c)
                            { return static_cast<unsigned char> (c) < 0x20 && ! isSpace (c); });
    }

    // Encodes in 1 to 4 bytes by range. Its only caller passes 1 to 0x10FFFF without surrogates.
    // Example: U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    void appendUtf8 (std::string& out, uint32_t codePoint)
    {
        if (codePoint < 0x80)
        {
            out += static_cast<char> (codePoint);
        }
        else if (codePoint < 0x800)
        {
            out += static_cast<char> (0xc0 | (codePoint >> 6));
            out += static_cast<char> (0x80 | (codePoint & 0x3f));
        }
        else if (codePoint < 0x10000)
        {
            out += static_cast<char> (0xe0 | (codePoint >> 12));
            out += static_cast<char> (0x80 | ((codePoint >> 6) & 0x3f));
            out += static_cast<char> (0x80 | (codePoint & 0x3f));
        }
        else
        {
            out += static_cast<char> (0xf0 | (codePoint >> 18));
            out += static_cast<char> (0x80 | ((codePoint >> 12) & 0x3f));
            out += static_cast<char> (0x80 | ((codePoint >> 6) & 0x3f));
            out += static_cast<char> (0x80 | (codePoint & 0x3f));
        }
    }

    // Returns -1 for anything that is not a digit of the base, and readReference refuses the
    // reference on -1. In decimal mode, letters are refused.
    int digitValue (char c, bool hexadecimal) noexcept
    {
        if (c >= '0' && c <= '9')
            return c - '0';

        if (hexadecimal && c >= 'a' && c <= 'f')
            return c - 'a' + 10;

        if (hexadecimal && c >= 'A' && c <= 'F')
            return c - 'A' + 10;

        return -1;
    }

    // The cast to int holds because read() refuses text longer than the int maximum, and no string
    // built here outgrows the text it came from.
    juce::String toString (std::string_view utf8)
    {
        return juce::String::fromUTF8 (utf8.data(), static_cast<int> (utf8.size()));
    }

    // Holds the state of one read(). The string views it keeps (text, names) point into the
    // caller's text, which must outlive the call.
    class Reader
    {
    public:
        Reader (std::string_view textToRead, int depthLimit)
            : text (textToRead), maximumDepth (depthLimit) {}

        // Every refusal returns an empty Document at the first fault, and nothing partly built
        // escapes. "<?xml" counts as a declaration only when whitespace follows, so
        // "<?xml-stylesheet" falls through to the root test, where '?' is not a name start, and is
        // refused.
        Document read()
        {
            // Size, UTF-8 validity and control characters are settled here, so the steps below
            // only deal with structure.
            if (text.size() > static_cast<size_t> (std::numeric_limits<int>::max())
                || ! StoredXml::isValidUtf8 (text.data(), text.size()) || hasControlCharacter (text))
                return {};

            skipSpace();

            if (startsWith ("<?xml") && isSpace (peek (5)) && ! readDeclaration())
                return {};

            // The root must be a start tag. For "<r/>", readStartTag completes it as the root at
            // once, the stack stays empty, and the content loop below does not run.
            if (! skipMisc() || peek() != '<' || ! isNameStart (peek (1)) || ! readStartTag())
                return {};

            const auto endOfRootStartTag = position;

            // Each step reads one piece. The loop ends when the root's end tag pops the last open
            // element. Text that ends first makes readContent fail.
            while (! open.empty())
                if (! readContent())
                    return {};

            // A second root element or any text after the root is refused here.
            if (! skipMisc() || ! atEnd())
                return {};

            return { std::move (root), endOfRootStartTag };
        }

    private:
        // The name is kept as a view into the text so the end tag can be compared with it. The
        // children wait here until the end tag, so the element is filled in one pass.
        struct OpenElement
        {
            std::unique_ptr<juce::XmlElement> element;
            std::string_view name;
            std::vector<std::unique_ptr<juce::XmlElement>> children;
        };

        bool atEnd() const noexcept { return position >= text.size(); }

        // Past the end this gives '\0'. Control characters are refused up front, so '\0' never
        // stands for a real character.
        char peek (size_t ahead = 0) const noexcept
        {
            return position + ahead < text.size() ? text[position + ahead] : '\0';
        }

        bool startsWith (std::string_view prefix) const noexcept
        {
            return text.compare (position, prefix.size(), prefix) == 0;
        }

        // Returns whether any whitespace was consumed. readDeclaration and readStartTag need that
        // to require a space before each attribute.
        bool skipSpace() noexcept
        {
            const auto start = position;
            while (! atEnd() && isSpace (text[position]))
                ++position;
            return position != start;
        }

        // On failure, position is left unchanged.
        bool readName (std::string_view& name) noexcept
        {
            if (! isNameStart (peek()))
                return false;

            const auto start = position;
            while (! atEnd() && isNameChar (text[position]))
                ++position;

            name = text.substr (start, position - start);
            return true;
        }

        // At "<!--": the comment ends at the first "-->".
        bool skipComment() noexcept
        {
            // The search starts after "<!--", so the dashes of "<!-->" do not close the comment
            // they open.
            const auto end = text.find ("-->", position + 4);

            if (end == std::string_view::npos)
                return false;

            position = end + 3;
            return true;
        }

        // Whitespace and comments, as allowed before and after the root.
        bool skipMisc() noexcept
        {
            for (;;)
            {
                skipSpace();

                if (! startsWith ("<!--"))
                    return true;

                if (! skipComment())
                    return false;
            }
        }

        // At "<?xml": version 1.x, then optionally the encoding and whether it stands alone, in
        // that order.
        bool readDeclaration()
        {
            // nextName is one past the index of the last attribute seen, and the search starts
            // there. A repeated or out-of-order name is not found and is refused. Example: version
            // then standalone sets nextName to 1, then 3, after which encoding can no longer be
            // found. "?>" closes the declaration only when version was read.
            position += 5;
            constexpr std::array<std::string_view, 3> names { "version", "encoding", "standalone" };
            size_t nextName = 0;

            for (;;)
            {
                const auto hadSpace = skipSpace();

                if (startsWith ("?>"))
                {
                    position += 2;
                    return nextName > 0;
                }

                std::string_view name;

                // Each attribute must follow whitespace: "<?xml version='1.0'encoding='UTF-8'?>"
                // is refused.
                if (! hadSpace || ! readName (name))
                    return false;

                const auto known = std::find (names.begin() + (std::ptrdiff_t) nextName, names.end(), name);

                if (known == names.end() || (nextName == 0 && known != names.begin()))
                    return false;

                nextName = (size_t) (known - names.begin()) + 1;
                std::string_view value;

                if (! readEquals() || ! readPlainValue (value))
                    return false;

                // Version and encoding are compared without regard to case, so "utf-8" passes.
                // Standalone is compared exactly, so "Yes" is refused.
                const auto upper = toString (value).toUpperCase();

                // Needs at least one digit after "1.", because an empty remainder would pass
                // containsOnly. "1.0" and "1.10" pass, "1." and "2.0" do not.
                if (*known == "version" && ! (upper.startsWith ("1.") && upper.length() > 2 && upper.substring (2).containsOnly ("0123456789")))
                    return false;

                if (*known == "encoding" && upper != "UTF-8" && upper != "UTF-16")
                    return false;

                if (*known == "standalone" && value != "yes" && value != "no")
                    return false;
            }
        }

        // At the opening quote of a value that holds no reference.
        bool readPlainValue (std::string_view& value) noexcept
        {
            // The value is a view into the text with no decoding, so a '<' or '&' in it makes the
            // declaration fail.
            const auto quote = peek();

            if (quote != '"' && quote != '\'')
                return false;

            const auto end = text.find (quote, position + 1);

            if (end == std::string_view::npos)
                return false;

            value = text.substr (position + 1, end - position - 1);

            if (value.find_first_of ("<&") != std::string_view::npos)
                return false;

            position = end + 1;
            return true;
        }

        // Whitespace is allowed on both sides of '='.
        bool readEquals() noexcept
        {
            skipSpace();

            if (peek() != '=')
                return false;

            ++position;
            skipSpace();
            return true;
        }

        // At '&': one of the five named entities or a character reference, appended as UTF-8.
        bool readReference (std::string& out)
        {
            // Matched exactly: "&AMP;" is no entity and ends in refusal.
            static constexpr std::pair<std::string_view, char> named[] = {
                { "&amp;", '&' },
                { "&lt;", '<' },
                { "&gt;", '>' },
                { "&quot;", '"' },
                { "&apos;", '\'' }
            };

            for (const auto& [entity, character] : named)
            {
                if (startsWith (entity))
                {
                    position += entity.size();
                    out += character;
                    return true;
                }
            }

            // Only "&#" is left. Any other '&', including one with no ';', is refused.
            if (! startsWith ("&#"))
                return false;

            position += 2;
            // Only a lower-case 'x' marks hexadecimal. In "&#X41;", 'X' is no decimal digit and is
            // refused.
            const auto hexadecimal = peek() == 'x';

            if (hexadecimal)
                ++position;

            // Enough digits for every code point; more could only be leading zeros.
            const int maximumDigits = hexadecimal ? 6 : 7;
            // The digit cap rules out overflow: 7 decimal digits reach at most 9,999,999, and 6
            // hexadecimal digits reach at most 0xFFFFFF, both far within 32 bits.
            uint32_t codePoint = 0;
            int digits = 0;

            // At the end of the text, peek gives '\0', which is no digit, so an unterminated
            // reference fails.
            for (; peek() != ';'; ++position)
            {
                const auto digit = digitValue (peek(), hexadecimal);

                if (digit < 0 || ++digits > maximumDigits)
                    return false;

                codePoint = codePoint * (hexadecimal ? 16u : 10u) + (uint32_t) digit;
            }

            ++position;

            // "&#;" has no digits. "&#0;", values above U+10FFFF and the surrogates 0xD800 to
            // 0xDFFF are refused. "&#x41;" gives 65 and appends "A".
            if (digits == 0 || codePoint == 0 || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
                return false;

            appendUtf8 (out, codePoint);
            return true;
        }

        // At the opening quote. Kept as written apart from the references, as the framework does.
        bool readAttributeValue (std::string& out)
        {
            // A '<' or the end of the text before the closing quote refuses the whole value.
            const auto quote = peek();

            if (quote != '"' && quote != '\'')
                return false;

            ++position;

            for (;;)
            {
                if (atEnd() || peek() == '<')
                    return false;

                if (peek() == quote)
                {
                    ++position;
                    return true;
                }

                if (peek() == '&')
                {
                    if (! readReference (out))
                        return false;

                    continue;
                }

                // Copies everything up to the next closing quote, '<' or '&' in one append. The
                // other kind of quote is plain text here.
                const auto end = std::min (text.find_first_of (quote == '"' ? "\"<&" : "'<&", position), text.size());
                out.append (text.substr (position, end - position));
                position = end;
            }
        }

        // At '<' and the first character of a name.
        bool readStartTag()
        {
            // open.size() is the number of ancestors, so with a limit of 64 the root (size 0)
            // passes and an element at level 65 (size 64) is refused. A limit of 0 or below
            // refuses even the root.
            ++position;
            std::string_view name;

            if (! readName (name) || open.size() >= (size_t) std::max (0, maximumDepth))
                return false;

            auto element = std::make_unique<juce::XmlElement> (toString (name));
            std::vector<std::string_view> attributeNames;

            for (;;)
            {
                const auto hadSpace = skipSpace();

                // An empty element is completed at once and never pushed, so it needs no end tag.
                if (startsWith ("/>"))
                {
                    position += 2;
                    complete (std::move (element));
                    return true;
                }

                if (peek() == '>')
                {
                    ++position;
                    open.push_back ({ std::move (element), name, {} });
                    return true;
                }

                std::string_view attributeName;

                // Duplicates are found by a linear search over this element's names. The cap of
                // maximumAttributesPerElement bounds that search as well as the attribute count.
                if (! hadSpace || ! readName (attributeName)
                    || std::find (attributeNames.begin(), attributeNames.end(), attributeName) != attributeNames.end()
                    || attributeNames.size() >= (size_t) maximumAttributesPerElement)
                    return false;

                attributeNames.push_back (attributeName);
                std::string value;

                if (! readEquals() || ! readAttributeValue (value))
                    return false;

                element->setAttribute (juce::Identifier (toString (attributeName)), toString (value));
            }
        }

        // At "</".
        bool readEndTag()
        {
            position += 2;
            std::string_view name;

            // The name must match the innermost open element exactly. Whitespace may come before
            // '>' but not before the name.
            if (! readName (name) || name != open.back().name)
                return false;

            skipSpace();

            if (peek() != '>')
                return false;

            ++position;

            // Popped before complete(), so the closed element goes to its parent, now the back of
            // the stack, or becomes the root.
            auto closed = std::move (open.back());
            open.pop_back();

            // Prepending keeps building linear: appending walks every child before.
            for (auto child = closed.children.rbegin(); child != closed.children.rend(); ++child)
                closed.element->prependChildElement (child->release());

            complete (std::move (closed.element));
            return true;
        }

        // The root branch runs once: after the root is set, the stack is empty and read() leaves
        // its loop.
        void complete (std::unique_ptr<juce::XmlElement> element)
        {
            if (open.empty())
                root = std::move (element);
            else
                open.back().children.push_back (std::move (element));
        }

        // Text that holds more than whitespace becomes a text element, as the framework's parser
        // makes it.
        void endTextRun()
        {
            // Called before each tag but not at comments, so text on both sides of a comment joins
            // into one run. It runs only inside readContent, where open is not empty.
            if (textRun.empty())
                return;

            const auto content = toString (textRun);
            textRun.clear();

            if (content.containsNonWhitespaceChars())
                open.back().children.emplace_back (juce::XmlElement::createTextElement (content));
        }

        // One step through the content of the innermost open element.
        bool readContent()
        {
            // Text that ends while elements are open is refused.
            if (atEnd())
                return false;

            const auto c = peek();

            if (c == '<')
            {
                // The comment is skipped without ending the text run, which keeps the text around
                // it joined.
                if (startsWith ("<!--"))
                    return skipComment();

                endTextRun();

                if (peek (1) == '/')
                    return readEndTag();

                // '<' followed by '!' (other than a comment) or '?' is refused here, which
                // excludes CDATA, document type declarations and processing instructions.
                return isNameStart (peek (1)) && readStartTag();
            }

            if (c == '&')
                return readReference (textRun);

            // Both "\r\n" and a lone "\r" become one '\n'.
            if (c == '\r')
            {
                // Line ends become line feeds.
                textRun += '\n';
                ++position;

                if (peek() == '\n')
                    ++position;

                return true;
            }

            // '>' needs no escaping in text and is copied along with the rest.
            const auto end = std::min (text.find_first_of ("<&\r", position), text.size());
            textRun.append (text.substr (position, end - position));
            position = end;
            return true;
        }

        std::string_view text;
        int maximumDepth;
        size_t position = 0;
        std::vector<OpenElement> open;
        std::unique_ptr<juce::XmlElement> root;
        std::string textRun;
    };
} // namespace

// A new Reader for each call, so no state carries over between documents.
Document read (std::string_view text, int maximumDepth)
{
    return Reader (text, maximumDepth).read();
}
} // namespace StrictXml
