-- A man page's section headings are capitals.
function Header(h)
  if h.level == 1 then
    return pandoc.walk_block(h, { Str = function(s) return pandoc.Str(s.text:upper()) end })
  end
end
