import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.DesignTest

Item {
    id: root
    width: 200
    height: 100
    property int outerKeys: 0
    Keys.onPressed: (event) => { outerKeys++ }
    focus: true

    OnEnterKey {
        id: enter
        anchors.fill: parent
        property int runs: 0
        Item {
            id: field
            anchors.fill: parent
            focus: true
        }
    }

    KorvellaTestCase {
        name: "OnEnterKey"
        when: windowShown

        function init() {
            enter.runs = 0
            root.outerKeys = 0
            enter.enterAction = null
            field.forceActiveFocus()
        }

        function test_one_press_one_action_and_repeats_none() {
            enter.enterAction = () => enter.runs++
            TestScreens.pressKey(root.Window.window, Qt.Key_Return, false)
            compare(enter.runs, 1)
            TestScreens.pressKey(root.Window.window, Qt.Key_Return, true)
            TestScreens.pressKey(root.Window.window, Qt.Key_Return, true)
            compare(enter.runs, 1)
            TestScreens.pressKey(root.Window.window, Qt.Key_Enter, false)
            compare(enter.runs, 2)
            compare(root.outerKeys, 0)
        }

        function test_no_action_still_consumes_enter_only() {
            keyClick(Qt.Key_Return)
            compare(root.outerKeys, 0)
            keyClick(Qt.Key_A)
            compare(root.outerKeys, 1)
        }

        function test_registration_by_walking_up() {
            let p = field
            while (p && !p.kvlOnEnterKey)
                p = p.parent
            verify(p === enter)
            p.enterAction = () => enter.runs += 10
            keyClick(Qt.Key_Enter)
            compare(enter.runs, 10)
        }
    }
}
