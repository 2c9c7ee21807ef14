# Sample: modules, atoms, sigils and heredocs.
defmodule Greeter do
  @moduledoc """
  Greets people. It's "documented".
  """

  @default_name "world"

  def greet(name \\ @default_name) do
    text = "Hello, #{name}!\n"
    charlist = 'single'
    big = 1_000_000
    hex = 0xFF
    question = ?a
    endless = %{status: :ok, count: big} # keyword prefix: endless
    IO.puts(text)
    {charlist, hex, question, endless}
  end
end
