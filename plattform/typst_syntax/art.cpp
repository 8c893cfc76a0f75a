/*
 * Maps a node kind to its name by using the enum's numeric value as an index into a constant
 * table, with no search and no allocation. The returned views point at string literals and stay
 * valid for the whole run.
 */
#include "plattform/typst_syntax/art.hpp"

#include <array>

namespace typst_syntax {

namespace {

// The order must match Art entry for entry: Art::Space is 2 and finds "Space" at index 2. A kind
// added to the enum needs its name at the same place and a larger array size.
constexpr std::array<std::string_view, 118> namen = {
    "Markup", "Text", "Space", "Linebreak", "Parbreak", "Escape", "Shorthand", "SmartQuote",
    "Strong", "Emph", "Raw", "RawLang", "RawDelim", "RawTrimmed", "Link", "Label", "Ref",
    "RefMarker", "Heading", "HeadingMarker", "ListItem", "ListMarker", "EnumItem", "EnumMarker",
    "TermItem", "TermMarker", "Equation", "Math", "LineComment", "BlockComment", "Error", "Hash",
    "LeftBrace", "RightBrace", "LeftBracket", "RightBracket", "LeftParen", "RightParen", "Comma",
    "Semicolon", "Colon", "Star", "Underscore", "Dollar", "Plus", "Minus", "Slash", "Dot", "Dots",
    "Eq", "EqEq", "ExclEq", "Lt", "LtEq", "Gt", "GtEq", "PlusEq", "HyphEq", "StarEq", "SlashEq",
    "Arrow", "Not", "And", "Or", "None", "Auto", "Let", "Set", "Show", "Context", "If", "Else",
    "For", "In", "While", "Break", "Continue", "Return", "Import", "Include", "As", "Code", "Ident",
    "Bool", "Int", "Float", "Numeric", "Str", "CodeBlock", "ContentBlock", "Parenthesized", "Array",
    "Dict", "Named", "Keyed", "Unary", "Binary", "FieldAccess", "FuncCall", "Args", "Spread",
    "Closure", "Params", "LetBinding", "SetRule", "ShowRule", "Contextual", "Conditional",
    "WhileLoop", "ForLoop", "ModuleImport", "ImportItems", "RenamedImportItem", "ModuleInclude",
    "LoopBreak", "LoopContinue", "FuncReturn", "Destructuring",
};

}  // namespace

// The index is not checked, so art must be one of the declared enumerators.
std::string_view art_name(Art art) { return namen[static_cast<std::size_t>(art)]; }

}  // namespace typst_syntax
