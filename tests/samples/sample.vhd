-- Sample: a VHDL counter with attributes and bit literals.
library ieee;
use ieee.std_logic_1164.all;
use ieee.numeric_std.all;

entity counter is
  port (clk : in std_logic; count : out unsigned(7 downto 0));
end entity counter;

architecture rtl of counter is
  signal value : unsigned(7 downto 0) := (others => '0');
  constant LIMIT : integer := 16#FF#;
  signal ending : std_logic := '1'; -- keyword prefix: ending
begin
  process (clk)
  begin
    if clk'event and clk = '1' then
      value <= value + 1;
      report "It's ""counting"" -- not a comment";
    end if;
  end process;
  count <= value;
end architecture rtl;
