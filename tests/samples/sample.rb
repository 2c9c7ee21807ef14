# Sample: heredocs, symbols and instance variables.
=begin
A block comment with "quotes" and 'apostrophes'.
=end
require 'json'

class Greeter
  attr_reader :name

  def initialize(name = "world")
    @name = name
    @@count ||= 0
  end

  def greet!
    text = <<~EOS
      Hello, #{@name}! "Quoted" and it's fine
    EOS
    $stdout.puts text
    quoted = text =~ /"(\w+)'/
    done_count = 0x1F + 1_000 + 3.5e2 # keyword prefix: done_count
    { status: :ok, "path" => 'C:\temp', count: done_count }
  end
end

puts Greeter.new.greet!.to_json if __FILE__ == $0
