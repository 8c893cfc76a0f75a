#include "satz/buchbau/css/buch_css.hpp"

#include <array>

#include "satz/buchbau/css/platzhalter.hpp"

namespace satz {

namespace {

constexpr std::string_view hauptvorlage = R"({page_rule}body {{
  font-family: 'Noto Serif', 'Liberation Serif', Georgia, serif;
  font-size: 10.5pt;
  line-height: 1.55;
  color: #111111;
  margin: 0;
  padding: 0;
}}
h1, h2, h3, h4, h5 {{
  font-family: 'Noto Sans', 'Liberation Sans', Arial, sans-serif;
  color: {accent_primary};
  page-break-after: avoid;
  break-after: avoid;
}}
h1 {{
  font-size: 20pt;
  border-bottom: 2px solid {accent_primary};
  padding-bottom: 6px;
  margin-top: 28pt;
  page-break-before: always;
  break-before: page;
}}
h2 {{
  font-size: 15pt;
  color: {accent_secondary};
  margin-top: 22pt;
  page-break-before: always;
  break-before: page;
}}
h3 {{
  font-size: 12pt;
  margin-top: 16pt;
}}
h4, h5 {{
  font-size: 10.5pt;
  margin-top: 12pt;
}}
p {{
  margin: 0 0 8pt 0;
  text-align: justify;
  hyphens: auto;
  orphans: 3;
  widows: 3;
}}
ul, ol {{
  margin: 0 0 10pt 0;
  padding-left: 20pt;
}}
li {{
  margin-bottom: 4pt;
}}
code {{
  font-family: 'JetBrains Mono', 'DejaVu Sans Mono', 'Liberation Mono', monospace;
  font-size: 9pt;
  background-color: {code_bg};
  padding: 1px 4px;
  border: 1px solid {code_border};
  border-radius: 3px;
}}
.code-block {{
  margin: 10pt 0 12pt 0;
  border: 1px solid {code_border};
  border-radius: 4px;
  background-color: {code_bg};
  page-break-inside: avoid;
  break-inside: avoid;
  overflow: hidden;
}}
.code-header {{
  font-family: 'Noto Sans', 'Liberation Sans', sans-serif;
  font-size: 7.5pt;
  font-weight: bold;
  letter-spacing: 0.05em;
  background-color: {code_header_bg};
  color: {code_header_fg};
  padding: 3px 10px;
  border-bottom: 1px solid {code_border};
}}
pre.highlight {{
  margin: 0;
  padding: 8px 10px;
  font-family: 'JetBrains Mono', 'DejaVu Sans Mono', 'Liberation Mono', monospace;
  font-size: 8.8pt;
  line-height: 1.42;
  white-space: pre-wrap;
  word-wrap: break-word;
}}
pre.highlight code {{
  background: none;
  border: none;
  padding: 0;
  font-size: inherit;
}}
.book-table {{
  width: 100%;
  border-collapse: collapse;
  margin: 12pt 0;
  font-size: 9.5pt;
  page-break-inside: avoid;
}}
.book-table th, .book-table td {{
  border: 1px solid {code_border};
  padding: 6px 8px;
  text-align: left;
  vertical-align: top;
}}
.book-table th {{
  background-color: {code_header_bg};
  font-family: 'Noto Sans', 'Liberation Sans', sans-serif;
  font-weight: bold;
}}
.book-figure {{
  margin: 14pt 0;
  text-align: center;
  page-break-inside: avoid;
  break-inside: avoid;
}}
.book-figure img {{
  max-width: 92%;
  max-height: 115mm;
  height: auto;
  border: 1px solid {code_border};
  border-radius: 6px;
}}
.book-figure.mermaid img {{
  border: none;
  border-radius: 0;
  background-color: #ffffff;
}}
.book-figure figcaption {{
  font-family: 'Noto Sans', 'Liberation Sans', sans-serif;
  font-size: 8.5pt;
  color: #444444;
  margin-top: 5pt;
  font-style: italic;
}}
.half-title h1, .title-page h1, .title-page h2 {{
  page-break-before: avoid;
  break-before: avoid;
  border-bottom: none;
  text-align: center;
}}
.half-title {{
  margin-top: 60mm;
  text-align: center;
}}
.title-page {{
  margin-top: 45mm;
  text-align: center;
}}
.imprint {{
  margin-top: 20mm;
  font-size: 9pt;
  line-height: 1.45;
}}
.page-break {{
  page-break-after: always;
  break-after: page;
}}
.toc-box {{
  page-break-before: always;
  break-before: page;
  page-break-after: always;
  break-after: page;
}}
.toc-box h1 {{
  page-break-before: avoid;
  break-before: avoid;
}}
.toc-list {{
  list-style: none;
  padding-left: 0;
}}
.toc-list li.toc-l1 {{
  font-family: 'Noto Sans', 'Liberation Sans', sans-serif;
  font-weight: bold;
  margin-top: 8pt;
}}
.toc-list li.toc-l2 {{
  padding-left: 16pt;
  margin-top: 3pt;
}}
.toc-list a {{
  text-decoration: none;
  color: #111111;
}}
hr {{
  border: none;
  border-top: 1px solid {code_border};
  margin: 18pt 0;
}}
{rubrik_css}{pygments_css})";

constexpr std::string_view rubrikregeln = R"(.rubrik-heading {
  padding: 6px 12px;
  border-left: 4px solid #1E3A8A;
  background-color: #EFF6FF;
  color: #1E3A8A;
  border-radius: 0 4px 4px 0;
}
.rubrik-bughunter {
  border-left-color: #B91C1C;
  background-color: #FEF2F2;
  color: #991B1B;
}
.rubrik-aufgabe {
  border-left-color: #0F766E;
  background-color: #F0FDFA;
  color: #115E59;
}
.rubrik-klartext {
  border-left-color: #B45309;
  background-color: #FFFBEB;
  color: #92400E;
}
.rubrik-toolbox {
  border-left-color: #334155;
  background-color: #F1F5F9;
  color: #0F172A;
}
)";

constexpr std::string_view tokenregeln =
    R"(.highlight .k, .highlight .kd, .highlight .kn, .highlight .kp, .highlight .kr, .highlight .kt {
  color: #0550AE;
  font-weight: bold;
}
.highlight .s, .highlight .s1, .highlight .s2, .highlight .sb, .highlight .sc, .highlight .sd, .highlight .sh, .highlight .sx {
  color: #0A3069;
}
.highlight .c, .highlight .c1, .highlight .cm, .highlight .cp, .highlight .cs {
  color: #57606A;
  font-style: italic;
}
.highlight .nc, .highlight .nf, .highlight .nn {
  color: #8250DF;
  font-weight: bold;
}
.highlight .m, .highlight .mi, .highlight .mf, .highlight .mh, .highlight .mo {
  color: #0550AE;
}
.highlight .o, .highlight .p {
  color: #24292F;
}
)";

constexpr std::string_view zitat_kasten_regeln = R"(blockquote {
  margin: 1em 0;
  padding: 0.4em 0.9em;
  border-left: 3px solid #1E3A8A;
  background: #F8FAFC;
}
.kasten {
  margin: 1em 0;
  padding: 0.6em 0.9em;
  border-left: 3px solid #334155;
  background: #F1F5F9;
}
.kasten-titel {
  font-weight: bold;
  margin: 0 0 0.3em 0;
}
.kasten-info, .kasten-merke {
  border-color: #1E3A8A;
  background: #EFF6FF;
}
.kasten-tipp {
  border-color: #0F766E;
  background: #F0FDFA;
}
.kasten-wichtig {
  border-color: #B45309;
  background: #FFFBEB;
}
.kasten-warnung {
  border-color: #B91C1C;
  background: #FEF2F2;
}
.kasten-beispiel {
  border-color: #6D28D9;
  background: #F5F3FF;
}
)";

}  // namespace

std::string buch_css() {
  const std::array<CssWert, 9> werte = {{
      {"page_rule", ""},
      {"accent_primary", "#1E3A8A"},
      {"accent_secondary", "#0F766E"},
      {"code_bg", "#F8FAFC"},
      {"code_border", "#CBD5E1"},
      {"code_header_bg", "#E2E8F0"},
      {"code_header_fg", "#1E293B"},
      {"rubrik_css", rubrikregeln},
      {"pygments_css", tokenregeln},
  }};
  return css_platzhalter(hauptvorlage, werte);
}

std::string_view zitat_kasten_css() { return zitat_kasten_regeln; }

}  // namespace satz
