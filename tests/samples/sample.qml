// Main window of the wordcount viewer.
/* A block comment: "quotes", 'apostrophes' and Rectangle { } are text. */
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls 2.15
import QtQuick.Layouts
import "logic.js" as Logic

ApplicationWindow {
    id: root
    width: 640
    height: 480
    visible: true
    title: qsTr("Word count: %1").arg(counter.words)

    property int wordTotal: 0
    property real ratio: 0.75
    property string fileName: ""
    property color accent: "#3366cc"
    property var history: []
    readonly property bool empty: wordTotal === 0
    required property url source
    property alias text: editor.text
    property int propertyCount: 1   // keyword prefixes inside names stay plain

    signal counted(int words, string file)

    function recount() {
        const pattern = /\S+/g;
        let words = editor.text.match(pattern);
        wordTotal = words ? words.length : 0;
        history.push({ total: wordTotal, when: new Date() });
        counted(wordTotal, fileName);
        return wordTotal / 2;
    }

    onWordTotalChanged: console.log(`now ${wordTotal} words`)

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        TextArea {
            id: editor
            Layout.fillWidth: true
            Layout.fillHeight: true
            placeholderText: "Type or paste text; it's counted as you go"
            font.family: "monospace"
            wrapMode: TextEdit.Wrap
            onTextChanged: recount()
        }

        RowLayout {
            Label {
                text: root.empty ? qsTr("No words") : qsTr("%1 words").arg(root.wordTotal)
                color: root.empty ? "gray" : root.accent
            }
            Item { Layout.fillWidth: true }
            Button {
                text: "Clear"
                enabled: !root.empty
                onClicked: {
                    editor.text = "";
                    Logic.reset(root.history);
                }
            }
        }
    }

    Timer {
        interval: 1e3
        repeat: true
        running: root.visible && 0x1 === 1
        onTriggered: root.ratio = Math.min(1.0, root.ratio + .05)
    }

    Component.onCompleted: {
        var escaped = "tab\there \"quoted\"";
        console.info('loaded', escaped);
    }
}
