// Sample: closures, GStrings and annotations.
import groovy.transform.CompileStatic

/* A block comment with "quotes" */
@CompileStatic
class Greeter {
    String name = 'world'

    String greet() {
        def text = "Hello, ${name}!\n"
        def multi = '''It's
multi-line'''
        def big = 1_000_000L
        def hex = 0xFF
        def ratio = 1.5e-3
        def defaults = [a: 1] // keyword prefix: defaults
        [1, 2, 3].each { println it }
        return "$text $multi $big $hex $ratio $defaults"
    }
}
