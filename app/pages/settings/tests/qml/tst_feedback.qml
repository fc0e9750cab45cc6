import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
import Korvella.SettingsTest

Item {
    id: window
    width: 420
    height: 860

    MyApp {
        id: app
        anchors.fill: parent
        shell: TestShell
    }

    KorvellaTestCase {
        name: "Feedback"
        when: windowShown

        function find(name) {
            const onPage = findChild(app, name)
            return onPage !== null ? onPage : findChild(UiHost.layer, name)
        }
        function shown(name) {
            tryVerify(function() { const i = find(name); return i !== null && i.visible && i.width > 0 }, 10000, name)
            return find(name)
        }
        // Waits until the item has stopped moving (a pushed page slides in).
        function atRest(name) {
            const item = shown(name)
            let last = ""
            tryVerify(function() {
                const p = item.mapToItem(null, 0, 0)
                const now = p.x + "," + p.y
                const still = now === last
                last = now
                return still
            }, 10000, name)
            return item
        }
        function click(name) {
            const item = shown(name)
            let last = ""
            tryVerify(function() {
                const p = item.mapToItem(null, 0, 0)
                const now = p.x + "," + p.y
                const still = now === last
                last = now
                return still
            }, 10000, name)
            mouseClick(item)
        }
        function shoot(name) {
            for (const [mode, suffix] of [[ThemeSwitcher.Light, "_light"], [ThemeSwitcher.Dark, "_dark"]]) {
                ThemeSwitcher.mode = mode
                tryVerify(() => !ThemeSwitcher.switching, 10000)
                waitForRendering(app)
                let done = false
                app.grabToImage(function(result) { done = result.saveToFile(SettingsTest.screenshot(name + suffix)) })
                tryVerify(function() { return done }, 10000)
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(() => !ThemeSwitcher.switching, 10000)
        }
        function sent() { return SettingsTest.requests("/v2/reports/feedback") }
        function input(name) { return findChild(shown(name), "textInput") }
        function content(text) { input("feedbackDescription").text = text }
        // Each opening reads the list again once the last showing has let the provider go.
        function openTypes(query) {
            tryVerify(function() { return !SettingsTest.feedbackReasonsHeld() }, 10000)
            TestShell.routerHost.push("/feedback/type?" + query)
        }
        function openForm() {
            openTypes("feedback-source=profile-page")
            click("feedbackType_1")
            shown("feedbackFormPage")
        }

        function init() {
            SettingsTest.reset()
            SettingsTest.useLayout("phone")
            SettingsTest.answerFeedback(false)
            SettingsTest.failUploads(false)
            TestShell.routerHost.go("/login")
            verify(SettingsTest.signIn())
        }
        function cleanup() { SettingsTest.useLayout("") }

        function test_aTypeOpensTheFormAndASentFeedbackClosesBothPages() {
            const depth = SettingsTest.depth()
            openTypes("feedback-source=profile-page&user-id=42")
            shown("feedbackType_0")
            compare(find("feedbackType_1").title, "Suggestion")
            atRest("feedbackTypeSelectPage")
            wait(300)
            shoot("feedback_types")
            click("feedbackType_1")
            shown("feedbackFormPage")
            compare(find("feedbackReasonRow").title, "Suggestion")
            compare(find("feedbackImagesCount").text, "(0/9)")
            verify(!find("feedbackSubmit").enabled)
            content("   ")  // spaces count as a description
            tryVerify(() => find("feedbackSubmit").enabled, 10000)
            content("The call dropped")
            atRest("feedbackFormPage")
            wait(300)
            shoot("feedback_form")
            click("feedbackSubmit")
            tryVerify(() => sent().length === 1, 10000)
            compare(sent()[0].body, { content: "The call dropped", reason_id: 2, from_page: "profilePage", user_id: "42" })
            tryVerify(() => SettingsTest.depth() === depth, 10000)
            verify(find("feedbackFormPage") === null)
        }

        function test_picturesAreSentInTheOrderShownAndAFailedUploadSendsNothing() {
            openForm()
            content("See the pictures")
            SettingsTest.pickImages(["a.png", "b.png"])
            // The add tile asks the picker.
            find("feedbackImages").pick()
            tryCompare(find("feedbackImagesCount"), "text", "(2/9)", 10000)
            const item = find("feedbackImages")
            item.didChange([item.list[1], item.list[0]])
            SettingsTest.failUploads(true)
            click("feedbackSubmit")
            tryVerify(() => !find("feedbackSubmit").loading, 10000)
            wait(200)
            compare(sent().length, 0)
            compare(input("feedbackDescription").text, "See the pictures")
            compare(find("feedbackImagesCount").text, "(2/9)")

            SettingsTest.failUploads(false)
            click("feedbackSubmit")
            tryVerify(() => sent().length === 1, 10000)
            const addresses = sent()[0].body.attachments
            compare(addresses.length, 2)
            verify(addresses[0].endsWith(".png") && addresses[0] !== addresses[1])
            verify(SettingsTest.uploads() >= 2)
        }

        function test_aFailedTypeListShowsNoRows() {
            SettingsTest.answerFeedback(true)
            openTypes("feedback-source=account-banned")
            shown("feedbackTypeSelectView")
            tryVerify(() => !find("feedbackTypesLoading").visible, 10000)
            verify(find("feedbackType_0") === null)
        }

        function test_theAccountDialogs() {
            SettingsTest.useLayout("")
            SettingsTest.showBoundDialog("")
            shown("accountAlreadyBindDialog")
            compare(find("boundTitle").text, "Binding failed")
            compare(find("boundUserAvatar").url, "")
            compare(find("boundUserUsername").text, "bea_77")
            shoot("account_already_bound")
            const closed = SettingsTest.dialogsClosed()
            click("boundGotIt")
            tryVerify(() => SettingsTest.dialogsClosed() === closed + 1, 10000)
            compare(SettingsTest.dialogAnswer(), true)

            const cases = [["dialogOkButton", true], ["dialogCancelButton", false]]
            for (const [button, answer] of cases) {
                const before = SettingsTest.dialogsClosed()
                SettingsTest.showEmailUnbound()
                shown("generalDialog")
                if (answer) shoot("email_unbound")
                click(button)
                tryVerify(() => SettingsTest.dialogsClosed() === before + 1, 10000)
                compare(SettingsTest.dialogAnswer(), answer, button)
            }
        }
    }
}
