// Sample: case classes, triple-quoted strings and symbols.
package demo

/* outer /* nested */ still comment */
case class Point(x: Int, y: Int)

object Main {
  @main def run(): Unit = {
    val raw = """C:\temp "quoted" text"""
    val text = s"tab\t${raw.length}"
    val big = 1000000L
    val ratio = 2.5e-3
    val ch = 'x'
    val sym = 'token
    val matchCount = 3 // keyword prefix: matchCount
    println(List(raw, text, big, ratio, ch, sym, matchCount))
  }
}
