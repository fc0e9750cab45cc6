import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Friend
import Korvella.FriendTest

Item {
    id: root
    width: 520
    height: 600

    Component { id: settingsComponent; FriendRequestSettingsPage { width: 420 } }
    Component { id: verificationComponent; AddFriendVerificationPage {} }
    Component { id: addComponent; FriendAddPage { anchors.fill: parent } }
    Component { id: byUsernameComponent; FriendAddByUsernamePage { anchors.fill: parent } }

    KorvellaTestCase {
        name: "FriendForms"
        when: windowShown

        function init() {
            verify(UiHost.install(root.Window.window))
            FriendTest.reset()
        }
        function shoot(name) {
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(() => !ThemeSwitcher.switching, 10000)
                waitForRendering(root)
                let saved = false
                root.grabToImage(r => { r.saveToFile(FriendTest.path(name + (dark ? "_dark.png" : "_light.png"))); saved = true })
                tryVerify(() => saved, 10000)
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
        }

        function test_requestSettings_data() {
            return [
                { tag: "nothing stored, members off", stored: -1, choice: 4, on: false, want: 2 },
                { tag: "7, all off", stored: 7, choice: 1, on: false, want: 6 },
                { tag: "2, all on", stored: 2, choice: 1, on: true, want: 7 },
                { tag: "2, members on", stored: 2, choice: 4, on: true, want: 6 },
            ]
        }
        function test_requestSettings(data) {
            FriendTest.storeFriendRequest(data.stored)
            tryVerify(() => FriendTest.prefsLoaded(), 10000)
            const page = createTemporaryObject(settingsComponent, root)
            tryCompare(page.settings, "value", data.stored < 0 ? 7 : data.stored, 10000)
            page.settings.toggle(data.choice, data.on)
            // The switches follow at once, before the service answers.
            compare(page.settings.value, data.want)
            compare(page.settings.all, data.want === 7)
            tryVerify(() => FriendTest.requests("/v1/users/settings").some(l => l.indexOf("PATCH") === 0), 10000)
            const sent = FriendTest.requests("/v1/users/settings").filter(l => l.indexOf("PATCH") === 0)
            compare(sent, ['PATCH /v1/users/settings {"friend_request":' + data.want + ',"communities":{}}'])
            if (data.stored === 2 && data.choice === 4) shoot("friend_request_settings")
        }

        function test_verificationProposesTheTextAndBlocksOverLongInput() {
            const page = createTemporaryObject(verificationComponent, root)
            page.form.open("7", "hall", 1)
            tryVerify(() => page.form.loaded, 10000)
            compare(page.form.verification, 'I am Abcdefghij... from "Hall"')
            tryVerify(() => findChild(page, "verificationField") !== null, 10000)
            shoot("friend_verification")
            const ok = findChild(page, "verificationOk")
            page.form.verification = "a".repeat(200)
            verify(ok.enabled)
            page.form.verification = "a".repeat(201)
            compare(page.form.verificationError, "The maximum length cannot be greater than 200 characters")
            verify(!ok.enabled)
            let answered = null
            page.form.send(r => answered = r)
            compare(answered, false)
            compare(FriendTest.requests("/v1/relations").length, 0)
            page.form.remark = "r".repeat(29)
            compare(page.form.remarkError, "The maximum length cannot be greater than 28 characters")
            page.form.remark = ""
            page.form.verification = "Hello"
            verify(ok.enabled)
            page.form.send(r => answered = r)
            tryCompare(page.form, "busy", false, 10000)
            compare(answered, true)
            // The remark was never changed from its start: no "remark" key; found by user name: "from" 1.
            compare(FriendTest.requests("/v1/relations"), ['POST /v1/relations {"user_id":"7","validation":"Hello","from":1}'])
        }

        // The portrait add page shows the own link once loaded; its rows lead to the look-up and the contacts.
        function test_theAddPageOffersTheLinkAndTheOtherWays() {
            FriendTest.go("/friend")
            const page = createTemporaryObject(addComponent, root)
            tryVerify(() => page.state_.code !== "" && findChild(page, "friendAddBody").visible, 10000)
            verify(findChild(page, "invitationLinkText").text.indexOf(page.state_.code) >= 0)
            shoot("friend_add_page")
            mouseClick(findChild(page, "addFromContacts"))
            // The desktop grants the contacts permission: the introduction page is skipped.
            tryVerify(() => FriendTest.location() === "/friend-contact-invite-list", 10000, FriendTest.location())
            FriendTest.go("/friend")
            mouseClick(findChild(page, "addByUsername"))
            tryVerify(() => FriendTest.location() === "/friend-add-by-username", 10000, FriendTest.location())
        }

        // "Add by username": a blank enables the button; the name goes as typed, so "bob " finds nobody; "bob" is
        // stored and the verification page takes this page's place.
        function test_addByUsernameLooksTheNameUpAsTyped() {
            FriendTest.go("/friend")
            const page = createTemporaryObject(byUsernameComponent, root)
            const send = findChild(page, "addByUsernameSend")
            verify(!send.enabled)
            compare(findChild(page, "addByUsernameOwn").text, "Your username is me.")
            page.lookup.text = " "
            verify(send.enabled)
            page.lookup.text = "bob "
            mouseClick(send)
            tryVerify(() => FriendTest.requests("/v1/users/get_info").length === 1 && !page.lookup.busy, 10000)
            compare(FriendTest.location(), "/friend")  // trimmed, "bob" would have been found
            shoot("friend_add_by_username")
            page.lookup.text = "bob"
            mouseClick(send)
            tryVerify(() => FriendTest.location().indexOf("/friend/verification") === 0, 10000)
            verify(FriendTest.location().indexOf("user-id=7") > 0, FriendTest.location())
        }
    }
}
