#pragma once
// The kinds of syntax nodes, named as the Typst engine names them.
#include <cstdint>
#include <string_view>

namespace typst_syntax {

enum class Art : std::uint8_t {
  // Markup
  Markup, Text, Space, Linebreak, Parbreak, Escape, Shorthand, SmartQuote, Strong, Emph,
  Raw, RawLang, RawDelim, RawTrimmed, Link, Label, Ref, RefMarker, Heading, HeadingMarker,
  ListItem, ListMarker, EnumItem, EnumMarker, TermItem, TermMarker, Equation, Math,
  LineComment, BlockComment, Error,
  // Punctuation and operators
  Hash, LeftBrace, RightBrace, LeftBracket, RightBracket, LeftParen, RightParen, Comma,
  Semicolon, Colon, Star, Underscore, Dollar, Plus, Minus, Slash, Dot, Dots, Eq, EqEq,
  ExclEq, Lt, LtEq, Gt, GtEq, PlusEq, HyphEq, StarEq, SlashEq, Arrow,
  // Keywords
  Not, And, Or, None, Auto, Let, Set, Show, Context, If, Else, For, In, While, Break,
  Continue, Return, Import, Include, As,
  // Code
  Code, Ident, Bool, Int, Float, Numeric, Str, CodeBlock, ContentBlock, Parenthesized,
  Array, Dict, Named, Keyed, Unary, Binary, FieldAccess, FuncCall, Args, Spread, Closure,
  Params, LetBinding, SetRule, ShowRule, Contextual, Conditional, WhileLoop, ForLoop,
  ModuleImport, ImportItems, RenamedImportItem, ModuleInclude, LoopBreak, LoopContinue,
  FuncReturn, Destructuring,
};

// The engine's name of a kind ("FuncCall", "HeadingMarker" ...).
std::string_view art_name(Art art);

}  // namespace typst_syntax
