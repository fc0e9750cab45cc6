import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Router
import Korvella.Components
import Korvella.Quest
import Korvella.QuestTest

Item {
    id: root
    width: 900
    height: 760

    RouterView { id: view; anchors.fill: parent; host: QuestTest.routerHost }

    Rectangle {
        id: pane
        width: 320
        height: 120
        color: Theme.tokens.colors.background02
        CommunityGuideStatusPanel {
            id: panel
            x: 16
            y: 16
            width: 288
            communityId: "7"
            clock: clock
        }
    }
    AnimationClock { id: clock }
    BadgeAcquiredDialog { id: badges }

    KorvellaTestCase {
        id: test
        name: "CommunityGuide"
        when: windowShown

        function init() {
            ThemeSwitcher.mode = ThemeSwitcher.Light
            QuestTest.reset()
            tryVerify(() => QuestTest.depth() === 1, 10000)
            panel.visitor = false
        }
        function cleanup() {
            QuestTest.reset()
            QuestTest.clearQuests()
        }

        function onTop(name) {
            const page = findChild(view, "page_" + QuestTest.topPageKey())
            return page ? findChild(page, name) : null
        }
        function save(item, name) {
            let saved = false
            let ok = false
            item.grabToImage(function(r) { ok = r.saveToFile(QuestTest.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok, "saved " + name)
        }
        function settle() {
            clock.advance(1000)
            waitForRendering(root)
        }
        function openSheet() {
            mouseClick(panel)
            tryVerify(() => onTop("communityGuideSheet") !== null && onTop("guideConfirmButton").height > 0, 10000)
            settle()
            return onTop("communityGuideSheet")
        }
        function row(i) { return onTop("guideTask_" + i) }
        // What the row shows at its end now (a replaced view lingers until it is deleted).
        function trailing(i) { return findChild(row(i), "trailing").item }
        function ticked(i) { return trailing(i) !== null && findChild(trailing(i), "tickAnimation") !== null }
        function pending(i) { return trailing(i) !== null && trailing(i).objectName === "guideTaskPending" }
        function bothThemes(item, name) {
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                wait(400)  // the route's fade and the theme's change settle
                waitForRendering(root)
                save(item, name + (dark ? "_dark.png" : "_light.png"))
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
        }

        function test_1_panel_shows_the_open_guide_only() {
            verify(!panel.visible, "no guide yet")
            QuestTest.buildGuide("7", [0, 1])
            verify(panel.visible)
            compare(findChild(panel, "guidePanelCount").text, "2/3")
            settle()
            const ring = findChild(panel, "taskStatusBar")
            fuzzyCompare(ring.shownProgress, 2 / 3, 1e-6)
            bothThemes(pane, "guide_panel")
            panel.visitor = true
            verify(!panel.visible, "a visitor sees no guide")
        }

        function test_2_sheet_at_two_of_three() {
            QuestTest.buildGuide("7", [0, 1])
            const sheet = openSheet()
            compare(onTop("guideSheetSubtitle").text, "You have completed 2/3 steps")
            compare(onTop("guideSheetTitle").text, "Come and complete the community setup!")
            verify(onTop("guideIllustration").source.toString().endsWith("Celebrate_Light.svg"))
            verify(ticked(0) && ticked(1) && !ticked(2))
            verify(!pending(0) && !pending(1) && pending(2))
            verify(onTop("guideConfirmButton").disabled, "confirm waits for the third step")
            bothThemes(view, "guide_sheet_2of3")
            // The button does nothing while disabled.
            mouseClick(onTop("guideConfirmButton"))
            compare(QuestTest.groupStatus("7"), "QuestStatus.activated")
        }

        function test_3_a_step_done_while_open_ticks_at_once_and_confirm_completes() {
            QuestTest.buildGuide("7", [0, 1])
            openSheet()
            const depth = QuestTest.depth()
            QuestTest.report("7", 2)  // the invitation reports its step
            verify(ticked(2) && !pending(2))
            compare(onTop("guideSheetTitle").text, "You have completed the preliminary understanding of the community")
            compare(onTop("guideSheetSubtitle").text, "Confirm completion to experience more community features")
            verify(onTop("guideIllustration").source.toString().endsWith("Acknowledge_Light.svg"))
            verify(!onTop("guideConfirmButton").disabled)
            compare(findChild(panel, "guidePanelCount").text, "3/3")
            verify(panel.visible, "still shown until confirmed")
            settle()
            bothThemes(view, "guide_sheet_3of3")

            mouseClick(onTop("guideConfirmButton"))
            compare(QuestTest.groupStatus("7"), "QuestStatus.completed")
            tryVerify(() => QuestTest.depth() === depth - 1, 10000)
            verify(!panel.visible, "a finished guide leaves the pane")
        }

        function test_4_a_done_row_still_opens_its_destination() {
            QuestTest.buildGuide("7", [0])
            openSheet()
            mouseClick(row(0))
            tryVerify(() => QuestTest.location().startsWith("/channels-manager-page?community-id=7"), 10000)
        }

        // "Invite Friends" opens "Invite a friend" over the guide; the step is done once that sheet closes.
        function test_4b_the_invite_task_opens_the_invite_sheet_whose_closing_ticks_it() {
            QuestTest.buildGuide("7", [0, 1])
            openSheet()
            const depth = QuestTest.depth()
            verify(pending(2))
            mouseClick(row(2))
            tryVerify(() => QuestTest.depth() === depth + 1 && onTop("inviteSheet") !== null, 10000)
            verify(QuestTest.location().indexOf("/community-invite-page") < 0, "no invite page")
            compare(onTop("inviteSheet").communityId, "7")
            compare(QuestTest.groupStatus("7"), "QuestStatus.activated")
            QuestTest.routerHost.pop()
            tryVerify(() => QuestTest.depth() === depth, 10000)
            tryVerify(() => ticked(2), 10000)
            compare(findChild(panel, "guidePanelCount").text, "3/3")
        }

        function test_5_badge_dialog_shows_the_name_as_text_and_fetches_no_foreign_icon() {
            const name = "<b>Founder</b> of a community whose badge name runs far longer than two lines can hold in "
                       + "the dialog, so it is cut with an ellipsis at the end of the second line of text"
            const depth = QuestTest.depth()
            QuestTest.fireBadge(name, "https://evil.example/badge.png")
            tryVerify(() => QuestTest.depth() === depth + 1 && onTop("badgeName") !== null, 10000)
            const label = onTop("badgeName")
            compare(label.fullText, name)
            compare(label.textFormat, Text.PlainText)
            verify(label.text.startsWith("<b>Founder</b> of a community"), "markup shown as it stands")
            verify(label.text.endsWith("\u2026"), "cut with an ellipsis")
            compare(label.lineCount, 2)
            compare(onTop("badgeIcon").url, "")
            waitForRendering(view)
            bothThemes(view, "badge_dialog")
            const button = onTop("dialogCancelButton")
            compare(button.label, "I Got It")
            mouseClick(button)
            tryVerify(() => QuestTest.depth() === depth, 10000)
        }

        function test_6_badge_icon_on_the_file_host_is_shown() {
            const result = badges.show("Gold", "https://files.example.test/badge/gold.png")
            tryVerify(() => onTop("badgeIcon") !== null, 10000)
            compare(onTop("badgeIcon").url, "https://files.example.test/badge/gold.png")
            keyClick(Qt.Key_Escape)
            tryCompare(result, "done", true, 10000)
        }
    }
}
