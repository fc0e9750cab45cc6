// The unsaved-changes bar inside its shake guard, in a real offscreen window: refusals, the red flash, the buttons.
import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.WebPc.Components
import Korvella.WebPcTest

Item {
    id: host
    width: 720
    height: 360

    property bool changed: false
    property bool saveOffered: true
    property int saves: 0
    property int cancels: 0
    property var reported: []

    ShakeToPreventCloseContainer {
        id: guard
        anchors.fill: parent
        seed: 7
        onCloseableChanged: host.reported = host.reported.concat([closeable])
        Rectangle {
            id: page
            anchors.fill: parent
            color: Theme.tokens.colors.background02
            Text {
                x: 32
                y: 32
                text: "Community name"
                color: Theme.tokens.colors.text01
                font.pixelSize: 16
            }
            BottomPanel {
                id: panel
                leftInset: 32
                rightInset: 32
                hasChanges: host.changed
                cancelAction: function() { host.cancels++; host.changed = false }
                saveAction: host.saveOffered ? function() { host.saves++; host.changed = false } : null
            }
        }
    }

    // A bar outside any guard still works on its own.
    Item {
        width: 400
        height: 100
        y: -200
        BottomPanel { id: lonePanel; hasChanges: true }
    }

    KorvellaTestCase {
        name: "SettingsGuard"
        when: windowShown

        function bar() { return findChild(panel, "bottomPanelBar") }
        function shown() { return bar().y === 0 }
        function init() {
            host.changed = false
            host.saveOffered = true
            host.saves = 0
            host.cancels = 0
            tryVerify(() => !panel.visible && !guard.shakeWidget.shaking, 10000)
            host.reported = []
        }

        function test_withoutChangesLeavingIsAllowedAndNothingShakes() {
            verify(guard.tryPop())
            verify(!guard.shakeWidget.shaking)
            compare(guard.shakeGuard.level, 0)
            // A direct shake still shakes, but a bar without changes neither shows nor turns red.
            guard.shake()
            verify(!panel.alarmed)
            verify(!panel.visible)
            guard.shakeGuard.setCloseable(true)
        }

        function test_refusedClosesShakeHarderUpToTheTopLevel() {
            host.changed = true
            tryVerify(shown, 10000)
            compare(host.reported, [false])
            verify(!guard.closeable)
            const frames = guard.shakeWidget.frames
            const tops = [3.8, 6.0, 8.2, 10.4, 10.4]
            for (let i = 0; i < tops.length; ++i) {
                let peak = 0
                const watch = () => { peak = Math.max(peak, Math.abs(frames.dx), Math.abs(frames.dy)) }
                frames.frameChanged.connect(watch)
                verify(!guard.tryPop())
                compare(guard.shakeGuard.level, Math.min(i + 1, 4))
                verify(panel.alarmed)
                tryVerify(() => !guard.shakeWidget.shaking, 10000)
                frames.frameChanged.disconnect(watch)
                // Drawn at the raised level: above the previous level's reach, within this one's.
                verify(peak <= tops[i] + 1e-9, "shake " + i + " peak " + peak)
                verify(peak > (i === 0 ? 1.6 : tops[i - 1] * 0.5), "shake " + i + " peak " + peak)
            }
            // Saving makes it closeable and the next change starts over at level 0.
            mouseClick(findChild(panel, "bottomPanelSave"))
            compare(host.saves, 1)
            verify(guard.closeable)
            compare(guard.shakeGuard.level, 0)
            tryVerify(() => !panel.visible, 10000)
            host.changed = true
            verify(!guard.tryPop())
            compare(guard.shakeGuard.level, 1)
            compare(host.reported, [false, true, false])
        }

        function test_twoRefusalsHalfASecondApartKeepTheBarRedUntilASecondAfterTheSecond() {
            host.changed = true
            tryVerify(shown, 10000)
            verify(!guard.tryPop())
            const first = Date.now()
            tryCompare(bar(), "color", Theme.tokens.colors.schemesErrorContainer, 10000)
            wait(500 - (Date.now() - first))
            verify(!guard.tryPop())
            const second = Date.now()
            tryVerify(() => Date.now() - first >= 1200, 10000)
            verify(panel.alarmed, "red " + (Date.now() - second) + " ms after the second")
            tryVerify(() => !panel.alarmed, 10000)
            verify(Date.now() - second >= 950, "red ended " + (Date.now() - second) + " ms after the second")
            tryCompare(bar(), "color", Theme.tokens.colors.fill04, 10000)
        }

        function test_saveIsDisabledWithoutItsCallbackAndCancelAlwaysWorks() {
            host.saveOffered = false
            host.changed = true
            tryVerify(shown, 10000)
            const save = findChild(panel, "bottomPanelSave")
            verify(save.disabled)
            mouseClick(save)
            compare(host.saves, 0)
            mouseClick(findChild(panel, "bottomPanelCancel"))
            compare(host.cancels, 1)
            verify(guard.closeable)
            tryVerify(() => !panel.visible, 10000)
            verify(lonePanel.guard === null)
            verify(lonePanel.visible)
        }

        function test_screenshots() {
            host.changed = true
            tryVerify(shown, 10000)
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(() => !ThemeSwitcher.switching, 10000)
                for (const red of [false, true]) {
                    if (red) {
                        guard.shake()
                        tryVerify(() => !guard.shakeWidget.shaking, 10000)
                        tryCompare(bar(), "color", Theme.tokens.colors.schemesErrorContainer, 10000)
                    } else {
                        tryVerify(() => !panel.alarmed, 10000)
                        tryCompare(bar(), "color", Theme.tokens.colors.fill04, 10000)
                    }
                    waitForRendering(host)
                    let saved = false
                    const name = "settings_bar" + (red ? "_refused" : "") + (dark ? "_dark.png" : "_light.png")
                    host.grabToImage(function(result) { result.saveToFile(WebPcTest.path(name)); saved = true })
                    tryVerify(() => saved, 10000)
                }
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(() => !ThemeSwitcher.switching, 10000)
        }
    }
}
