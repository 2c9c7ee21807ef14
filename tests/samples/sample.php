<?php
// Sample: variables, heredoc and both comment styles.
namespace Demo;

# a hash comment
#[Pure]
function greet(string $name, int $times = 3): string
{
    $out = "Hello, $name!\n";
    $raw = 'single \'quoted\' $notvar';
    $block = <<<EOT
    Heredoc with "quotes" and $name
    EOT;
    $hex = 0x1A;
    $echoed = strlen($out); /* keyword prefix: echoed */
    return str_repeat($out, $times) . $raw . $block . $hex . $echoed;
}

echo greet("World");
?>
