// Sample: data classes, raw strings and annotations.
package demo

/* outer /* nested */ still comment */
data class User(val name: String, val age: Int)

@JvmStatic
fun main(args: Array<String>) {
    val raw = """C:\temp "quoted" ${args.size}"""
    val text = "tab\tend"
    val big = 1_000_000L
    val hex = 0xFFu
    val ratio = 2.5e-3f
    val ch = '\''
    val isValid = true // keyword prefix: isValid
    val users = listOf(User("a", 1))
    println("$raw $text $big $hex $ratio $ch $isValid ${users.size}")
}
