// Sample: types, interfaces, decorators and generics.
interface Shape {
  readonly name: string;
  area(): number;
}

type Maybe<T> = T | undefined;

@sealed
class Circle implements Shape {
  constructor(public readonly radius: number) {}
  get name(): string { return `circle r=${this.radius}`; }
  area(): number { return Math.PI * this.radius ** 2; }
}

const shapes: Array<Shape> = [new Circle(1.5), new Circle(2e3)];
const typeofCount: Maybe<number> = shapes.length; // keyword prefix in a name
const label = "a \"quoted\" /* not a comment */ word";
enum Colour { Red = 0x1, Green = 0b10 }
export { shapes, typeofCount, label, Colour };
