// Sample: a clickable score board for a Flash game.
/* A block comment with "quotes", 'apostrophes'
   and a // line-comment opener inside. */
package com.example.game
{
    import flash.display.Sprite;
    import flash.events.MouseEvent;
    import flash.text.TextField;
    import flash.utils.getTimer;

    [SWF(width="640", height="480", frameRate="30", backgroundColor="#202020")]
    [Event(name="scoreChanged", type="flash.events.Event")]
    public class ScoreBoard extends Sprite
    {
        public static const MAX_SCORE:int = 99999;
        private static const MASK:uint = 0xFF00FF;
        private static const RATIO:Number = 1.5e-3;

        [Bindable]
        public var title:String = "High \"scores\"\n";
        private var _score:int = 0;
        private var _names:Vector.<String> = new Vector.<String>();
        private var _label:TextField;
        private var _started:Number;

        public function ScoreBoard(caption:String = 'Player\'s board')
        {
            super();
            _label = new TextField();
            _label.text = caption;
            addChild(_label);
            addEventListener(MouseEvent.CLICK, onClick, false, 0, true);
            _started = getTimer();
        }

        public function get score():int
        {
            return _score;
        }

        public function set score(value:int):void
        {
            _score = Math.min(value, MAX_SCORE);
            dispatchEvent(new Event("scoreChanged"));
        }

        private function onClick(event:MouseEvent):void
        {
            var elapsed:Number = (getTimer() - _started) / 1000;
            score += elapsed < 2 ? 100 : 10;
            trace("score: " + score + ", elapsed: " + elapsed.toFixed(1));
        }

        // Regular expressions and division.
        public function isValidName(name:String):Boolean
        {
            var pattern:RegExp = /^[A-Za-z][\w ]{1,15}$/i;
            var half:Number = score / 2 / 1;
            return pattern.test(name) && name != "//not a comment";
        }

        public function addName(name:String):void
        {
            if (!isValidName(name)) {
                throw new ArgumentError("Bad name: " + name);
            }
            for each (var existing:String in _names) {
                if (existing == name) return;
            }
            _names.push(name);
        }

        CONFIG::debug
        public function dump():void
        {
            for (var i:int = 0; i < _names.length; i++) {
                trace(i, _names[i]);
            }
        }

        // Keywords inside longer names stay plain.
        private var importance:int = 3;
        private var newness:Boolean = true;
        private var functional:Object = null;
    }
}
