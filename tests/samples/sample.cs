// Sample: verbatim and raw strings, attributes.
#region Demo
using System;
using System.Collections.Generic;

namespace Demo
{
    [Serializable]
    public sealed class Counter
    {
        private readonly Dictionary<string, int> counts = new();
        public int Total { get; private set; }

        public void Add(string word)
        {
            var path = @"C:\temp\new";
            var text = "tab\tend";
            var raw = """He said "hi" and left""";
            decimal price = 19.99m;
            long big = 1_000_000L;
            char quote = '\'';
            int stringLength = word.Length; /* not a keyword: stringLength */
            counts[word] = counts.TryGetValue(word, out var n) ? n + 1 : 1;
            Total += stringLength > 0 ? 1 : 0;
            Console.WriteLine($"{word}: {price} {path} {text} {raw} {big} {quote}");
        }
    }
}
#endregion
