-- Sample: tables, long comments and string escapes.
--[[ A block comment
     over two lines with "quotes" ]]
local M = {}

function M.greet(name)
  local text = "Hello, " .. (name or "world") .. "\n"
  local dashes = "--not a comment"
  local path = 'C:\\temp'
  local hex, float = 0xFF, 1.5e-3
  local endless = #text -- keyword prefix: endless
  for i = 1, 3 do
    print(i, text, dashes, path, hex, float, endless)
  end
  return nil
end

return M
