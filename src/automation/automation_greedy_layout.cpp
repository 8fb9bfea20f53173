#include "automation/automation_greedy_layout.h"

#include "automation/automation_text_words.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace movelle::platform::automation {

namespace {

bool isSpaceOrBreak(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x3000; }

// The runs of a paragraph are in text order and do not overlap, so runs are found by halving.
// The run holding Position; the last run when none does.
const LayoutRun* runAt(const LayoutParagraph& paragraph, size_t position) {
  const auto& runs = paragraph.Runs;
  const auto after = std::upper_bound(runs.begin(), runs.end(), position,
                                      [](size_t at, const LayoutRun& run) { return at < run.Start; });
  if (after != runs.begin() && position < std::prev(after)->Start + std::prev(after)->Length) return &*std::prev(after);
  return runs.empty() ? nullptr : &runs.back();
}

// The runs that overlap [Start, End).
std::span<const LayoutRun> runsOver(const LayoutParagraph& paragraph, size_t start, size_t end) {
  const auto& runs = paragraph.Runs;
  const auto first = std::partition_point(runs.begin(), runs.end(),
                                          [&](const LayoutRun& run) { return run.Start + run.Length <= start; });
  const auto last = std::partition_point(first, runs.end(), [&](const LayoutRun& run) { return run.Start < end; });
  return {first, last};
}

// The next tab position after X (relative to the text's left edge).
float nextTab(float x, const RulerInfo& ruler) {
  for (float stop : ruler.TabStops)
    if (stop > x) return stop;
  const float spacing = ruler.DefaultTabSpacing > 0 ? ruler.DefaultTabSpacing : 72;
  return (std::floor(x / spacing) + 1) * spacing;
}

// Spreads Room over the spaces of [Start, End) of a line: every edge after a space moves right
// by that space's share. A line without spaces stays as it is.
void justify(const std::u16string& text, size_t start, size_t end, float room, std::vector<float>& edges) {
  size_t spaces = 0;
  for (size_t i = start; i < end; ++i) spaces += text[i] == u' ' ? 1 : 0;
  if (spaces == 0 || room <= 0) return;
  const float share = room / float(spaces);
  float moved = 0;
  for (size_t i = start; i < start + edges.size() - 1; ++i) {
    if (i < end && text[i] == u' ') moved += share;
    edges[i - start + 1] += moved;
  }
}

bool isLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c >= 0xC0; }

// Where a word wider than its line may break: after a hyphen or a slash followed by a letter, as
// in long addresses ("knowledge-|library/|articles"), not in "->" or "-1". Positions are in the
// frame's text.
std::vector<size_t> breaksInsideWord(const std::u16string& text, size_t start, size_t end) {
  std::vector<size_t> breaks;
  for (size_t i = start + 1; i < end; ++i)
    if ((text[i - 1] == u'-' || text[i - 1] == u'/') && isLetter(text[i])) breaks.push_back(i);
  return breaks;
}

class ParagraphLayout {
public:
  ParagraphLayout(const LayoutInput& input, const TextMeasurer& measurer, const LayoutParagraph& paragraph)
      : input_(input), measurer_(measurer), paragraph_(paragraph) {}

  // Advance of [Start, End) beginning at X (relative to the text's left edge).
  float advance(size_t start, size_t end, float x) const {
    float position = x;
    size_t i = start;
    while (i < end) {
      if (input_.Text[i] == u'\t') {
        position = nextTab(position, input_.Ruler);
        ++i;
        continue;
      }
      const LayoutRun* run = runAt(paragraph_, i);
      size_t j = i;
      while (j < end && input_.Text[j] != u'\t' && runAt(paragraph_, j) == run) ++j;
      if (run) position += measurer_.Width(input_.Text.substr(i, j - i), run->FontName, run->Size, run->Bold, run->Italic);
      i = j;
    }
    return position - x;
  }

  // The left edge of each character of [Start, End) beginning at slide position Left, then the
  // right edge of the last; TextLeft is the slide position tabs are measured from.
  std::vector<float> edges(size_t start, size_t end, float left, float textLeft) const {
    std::vector<float> result{left};
    for (size_t i = start; i < end; ++i) {
      const float x = result.back();
      if (input_.Text[i] == u'\t') {
        result.push_back(textLeft + nextTab(x - textLeft, input_.Ruler));
      } else if (const LayoutRun* run = runAt(paragraph_, i)) {
        result.push_back(x + measurer_.Width(input_.Text.substr(i, 1), run->FontName, run->Size, run->Bold, run->Italic));
      } else {
        result.push_back(x);
      }
    }
    return result;
  }

  float lineHeight(size_t start, size_t end) const {
    float height = 0;
    for (const LayoutRun& run : runsOver(paragraph_, start, std::max(end, start + 1)))
      height = std::max(height, measurer_.LineHeight(run.FontName, run.Size));
    if (height == 0 && !paragraph_.Runs.empty())
      height = measurer_.LineHeight(paragraph_.Runs.back().FontName, paragraph_.Runs.back().Size);
    return height;
  }

private:
  const LayoutInput& input_;
  const TextMeasurer& measurer_;
  const LayoutParagraph& paragraph_;
};

} // namespace

std::vector<LayoutLine> GreedyTextLayout::Lay(const LayoutInput& input, const TextMeasurer& measurer) const {
  std::vector<LayoutLine> lines;
  std::vector<float> extents; // of each line: its indent and width
  const float textLeft = input.Box.Left + input.MarginLeft;
  const float textRight = input.Box.Left + input.Box.Width - input.MarginRight;
  float y = 0; // below the top margin
  for (size_t p = 0; p < input.Paragraphs.size(); ++p) {
    const LayoutParagraph& paragraph = input.Paragraphs[p];
    const ParagraphLayout layout(input, measurer, paragraph);
    const size_t level = static_cast<size_t>(std::clamp(paragraph.IndentLevel, 1, 5) - 1);
    const RulerLevelInfo margins = level < input.Ruler.Levels.size() ? input.Ruler.Levels[level] : RulerLevelInfo{};
    const size_t end = std::min(paragraph.Start + paragraph.Length, input.Text.size());
    if (p > 0) y += paragraph.SpaceBefore * layout.lineHeight(paragraph.Start, end);

    // Words of the paragraph, placed greedily.
    std::vector<std::pair<size_t, size_t>> words;
    for (const auto& [start, length] : SplitWords(input.Text.substr(paragraph.Start, end - paragraph.Start)))
      words.emplace_back(paragraph.Start + start, length);
    size_t w = 0;
    bool firstLine = true;
    do {
      const float indent = !firstLine                 ? margins.LeftMargin
                           : paragraph.BulletWidth > 0 ? std::max(margins.LeftMargin, margins.FirstMargin + paragraph.BulletWidth)
                                                       : margins.FirstMargin;
      const float available = textRight - textLeft - indent;
      const size_t lineStart = w < words.size() ? words[w].first : end;
      size_t lineEnd = lineStart;
      float placed = 0; // advance of the words on the line, with their spaces
      while (w < words.size()) {
        const auto [start, length] = words[w];
        size_t visibleEnd = start + length;
        while (visibleEnd > start && isSpaceOrBreak(input.Text[visibleEnd - 1]) && input.Text[visibleEnd - 1] != u'\t')
          --visibleEnd;
        // Each word is measured once, from where the words before it end.
        const bool fits = placed + layout.advance(start, visibleEnd, indent + placed) <= available;
        if (lineEnd != lineStart && input.WordWrap && !fits) break;
        if (lineEnd == lineStart && input.WordWrap && !fits) {
          // A word wider than the whole line breaks at the last hyphen or slash that lets its
          // first part fit (at the first when none does); without one it stands alone.
          const std::vector<size_t> breaks = breaksInsideWord(input.Text, start, visibleEnd);
          if (!breaks.empty()) {
            size_t cut = breaks.front();
            for (size_t at : breaks)
              if (layout.advance(start, at, indent) <= available) cut = at;
            words[w].second = cut - start;
            words.insert(words.begin() + static_cast<std::ptrdiff_t>(w) + 1, {cut, start + length - cut});
            placed += layout.advance(start, cut, indent);
            lineEnd = cut;
            ++w;
            break;
          }
        }
        placed += layout.advance(start, start + length, indent + placed);
        lineEnd = start + length;
        ++w;
      }
      LayoutLine line;
      line.Start = lineStart;
      line.Length = lineEnd - lineStart;
      line.Paragraph = p;
      size_t visibleEnd = lineEnd;
      while (visibleEnd > lineStart && isSpaceOrBreak(input.Text[visibleEnd - 1])) --visibleEnd;
      float width = layout.advance(lineStart, visibleEnd, indent);
      const float height = layout.lineHeight(lineStart, lineEnd) * std::max(paragraph.SpaceWithin, 0.0f);
      float x = textLeft + indent;
      if (paragraph.Alignment == 2) x += (available - width) / 2;
      else if (paragraph.Alignment == 3) x += available - width;
      line.Bounds = {x, y, width, height};
      line.Baseline = y + height * 0.8f;
      line.Edges = layout.edges(lineStart, lineEnd, x, textLeft);
      if (paragraph.Alignment == 4 && w < words.size() && input.WordWrap) {
        justify(input.Text, lineStart, visibleEnd, available - width, line.Edges);
        line.Bounds.Width = width = line.Edges[visibleEnd - lineStart] - x;
      }
      if (firstLine && paragraph.BulletWidth > 0) {
        line.HasBullet = true;
        line.BulletLeft = paragraph.Alignment == 2 || paragraph.Alignment == 3 ? x - paragraph.BulletWidth
                                                                               : textLeft + margins.FirstMargin;
      }
      // One piece per run on the line.
      for (const LayoutRun& run : runsOver(paragraph, lineStart, lineEnd)) {
        const size_t from = std::max(run.Start, lineStart), to = std::min(run.Start + run.Length, lineEnd);
        const float left = line.Edges[from - lineStart];
        line.Pieces.push_back(
            {from, to - from, {left, y, line.Edges[to - lineStart] - left, height}, run.FontName, run.Bold, run.Italic});
      }
      lines.push_back(std::move(line));
      extents.push_back(indent + width);
      y += height;
      firstLine = false;
    } while (w < words.size());
    y += paragraph.SpaceAfter * layout.lineHeight(paragraph.Start, end);
  }
  // Anchor the text in the frame; a centred block (as wide as its widest line) stands in the
  // middle of the room between the margins.
  const float inner = input.Box.Height - input.MarginTop - input.MarginBottom;
  float top = input.Box.Top + input.MarginTop;
  if (input.Anchor == 1) top += (inner - y) / 2;
  else if (input.Anchor == 2) top += inner - y;
  float block = 0; // the widest line with its indent
  for (float extent : extents) block = std::max(block, extent);
  const float room = input.CentredBlock ? std::max(0.0f, textRight - textLeft - block) / 2 : 0.0f;
  for (LayoutLine& line : lines) {
    // Within the block, left lines move right by half the room, right lines left, centred stay.
    const int alignment = input.Paragraphs[line.Paragraph].Alignment;
    const float shift = alignment == 2 ? 0.0f : alignment == 3 ? -room : room;
    line.Bounds.Top += top;
    line.Bounds.Left += shift;
    line.Baseline += top;
    line.BulletLeft += shift;
    for (float& edge : line.Edges) edge += shift;
    for (LayoutPiece& piece : line.Pieces) {
      piece.Bounds.Top += top;
      piece.Bounds.Left += shift;
    }
  }
  return lines;
}

} // namespace movelle::platform::automation
